#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.hpp"

namespace cy {

// Every screen class and component of the game.
const Registry& gameRegistry();

// A player the gallery plays each screen as: keys stored over the plan's player before it opens.
struct GalleryProfile {
  std::string name;
  std::set<int32_t> screens;  // the screens it plays ({}: every screen)
  std::vector<std::pair<std::string, int32_t>> keys;
  bool main = false;  // its opening is the screen's main picture
  std::vector<std::pair<std::string, int32_t>> sides = {};  // side values stored with the keys
};

// What the gallery (campus-years --gallery) needs to know of the game's screens. It plays every
// screen from its opening as each profile, with every button and tap up to a few steps deep and
// the random draws taken low, high and between, and pictures each state a play reaches.
struct GalleryPlan {
  std::vector<std::pair<std::string, int32_t>> player;  // keys stored before each screen opens
  // A label or panel that starts hidden is a message when it has one of these styles or its
  // name ends in messageSuffix; a state is named by the messages it shows.
  std::set<std::string> messageStyles;
  std::string messageSuffix;
  std::vector<GalleryProfile> profiles;
  // Screens whose states differ by the text of one label (pages), pictured per text.
  std::map<int32_t, std::string> pages;
  // Screens shot once more with their first visible button pressed (of this style, "": any).
  std::map<int32_t, std::string> pressed;
};
const GalleryPlan& galleryPlan();

void registerStory(Registry& r);   // story/
void registerCampus(Registry& r);  // locations/campus/
void registerTown(Registry& r);    // locations/town/

}  // namespace cy
