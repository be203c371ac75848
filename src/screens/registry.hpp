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

// What the gallery (campus-years --gallery) needs to know of the game's screens.
struct GalleryPlan {
  std::vector<std::pair<std::string, int32_t>> player;  // keys stored before each screen opens
  // A label or panel that starts hidden is a message when it has one of these styles or its
  // name ends in messageSuffix; it is shown on the first of panels the screen has, except
  // for the styles in onItsOwn.
  std::set<std::string> messageStyles, onItsOwn;
  std::string messageSuffix;
  std::vector<std::string> panels;
  // Screens shot once more with their first visible button pressed (of this style, "": any).
  std::map<int32_t, std::string> pressed;
};
const GalleryPlan& galleryPlan();

void registerStory(Registry& r);   // story/
void registerCampus(Registry& r);  // locations/campus/
void registerTown(Registry& r);    // locations/town/

}  // namespace cy
