// Every screen of the roster opens on its own screen data, finds every element it needs with
// the right kind, and the location screens carry the stat bar.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_fixture.hpp"
#include "screens/offer.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

using test::GameRig;
const ScreenCatalog& catalog() { return test::gameCatalog(); }

TEST(Screens, EveryRosterScreenOpensOnItsData) {
  for (const auto& entry : screen::roster()) {
    SCOPED_TRACE("screen " + std::to_string(entry.number));
    const ScreenData* data = catalog().find(entry.number);
    ASSERT_NE(data, nullptr) << "no screen data";
    EXPECT_EQ(data->className, entry.className);
    GameRig rig(7);
    rig.host.start();
    rig.host.openNow(entry.number);
    ASSERT_EQ(rig.host.fatal(), "");
    EXPECT_EQ(rig.host.screenNumber(), entry.number);
    for (int i = 0; i < 3; ++i) rig.host.runFrame({}, 1.0 / 60);
    EXPECT_EQ(rig.host.fatal(), "");
  }
}

TEST(Screens, LocationScreensHaveTheStatBar) {
  for (const auto& entry : screen::roster()) {
    if (!entry.location) continue;
    const ScreenData* data = catalog().find(entry.number);
    ASSERT_NE(data, nullptr);
    for (const char* name : {"Lpower", "Lheart", "Ltech", "Lmeili", "Lmoney"}) {
      const ElementData* e = data->element(name);
      ASSERT_NE(e, nullptr) << data->file << " lacks " << name;
      EXPECT_EQ(e->kind, Kind::Label) << data->file << " " << name;
    }
  }
}

TEST(Screens, EveryDataFileBelongsToTheRoster) {
  for (const auto& s : catalog().all()) {
    bool known = false;
    for (const auto& entry : screen::roster()) known |= entry.number == s->number;
    EXPECT_TRUE(known) << s->file << " has number " << s->number;
  }
}

// Each place is one declaration: one roster entry with its class, the navigation that opens its
// number, and its map's button, which the map's screen data makes open it.
TEST(Screens, EveryPlaceIsOneEntryWithItsNavigationAndItsMapsButton) {
  const Registry& reg = gameRegistry();
  for (const Place* p : allPlaces()) {
    SCOPED_TRACE(std::string(p->entry.className));
    int entries = 0;
    for (const auto& entry : screen::roster())
      if (entry.number == p->entry.number) {
        ++entries;
        EXPECT_EQ(entry.className, p->entry.className);
        EXPECT_TRUE(entry.location);
      }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(reg.classes.count(std::string(p->entry.className)), 1u);
    const auto opens = reg.opens.find("sw" + std::to_string(p->entry.number));
    ASSERT_NE(opens, reg.opens.end());
    EXPECT_EQ(opens->second, p->entry.number);
    if (p->entry.from.map < 0) continue;
    const ScreenData* map = catalog().find(p->entry.from.map);
    ASSERT_NE(map, nullptr);
    const ElementData* button = map->element(std::string(p->entry.from.button));
    ASSERT_NE(button, nullptr) << map->file;
    EXPECT_EQ(button->nav, "sw" + std::to_string(p->entry.number)) << map->file;
  }
  // The rules' navigation stays whole.
  for (int32_t n = 4; n <= 30; ++n) EXPECT_EQ(reg.opens.at("sw" + std::to_string(n)), n);
}

// A map's button that opens a place of that map is the one the place declares, so it goes away
// with the others while a message or the exam is up.
TEST(Screens, AMapsPlaceButtonsAreTheOnesThePlacesDeclare) {
  for (const auto& entry : screen::roster()) {
    const ScreenData* data = catalog().find(entry.number);
    ASSERT_NE(data, nullptr);
    for (const ElementData& e : data->elements) {
      for (const Place* p : allPlaces()) {
        if (e.nav == "sw" + std::to_string(p->entry.number) && p->entry.from.map == entry.number) {
          EXPECT_EQ(e.name, p->entry.from.button) << data->file << " opens " << p->entry.className;
        }
      }
    }
  }
}

// The start-up build refuses a map whose button opens another screen than its place.
TEST(Screens, AMapButtonThatOpensAnotherScreenStopsTheStart) {
  std::ifstream in(std::string(CY_SOURCE_DATA_DIR) + "/screens/06_campus_map.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const std::string nav = R"("nav": "sw22")";  // the stadium's button
  ASSERT_NE(json.find(nav), std::string::npos);
  json.replace(json.find(nav), nav.size(), R"("nav": "sw20")");
  // Kept for the run: a layout is remembered by the address of its screen data.
  static const ScreenCatalog wrong =
      ScreenCatalog::of({ScreenCatalog::parse(json, "screens/06_campus_map.json", CY_SOURCE_DATA_DIR)});
  GameRig rig(7, wrong);
  rig.host.openNow(screen::kCampusMap);
  EXPECT_NE(rig.host.fatal().find(
                "screens/06_campus_map.json: TiyuguanButton opens Tiyuguanmain (screen 22): its nav "
                "must be \"sw22\", not \"sw20\""),
            std::string::npos)
      << rig.host.fatal();
}

// On a closed turn the town map's places go away with the campus message, and on an exam turn
// the campus map's with the exam; a press brings them back.
TEST(Screens, AMapsPlacesGoAwayWithItsMessage) {
  struct Case {
    int32_t map, time;
    const char* trigger;  // clicked, or "" when the message comes up as the map opens
  } cases[] = {{screen::kTownMap, 0, "SdaxueButton"}, {screen::kCampusMap, 12, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    GameRig rig(7);
    rig.store.write("time", c.time);
    rig.host.start();
    rig.host.openNow(c.map);
    rig.frame();
    if (*c.trigger) rig.click(c.trigger);
    int placesOnIt = 0;
    for (const Place* p : allPlaces()) {
      if (p->entry.from.map != c.map) continue;
      ++placesOnIt;
      EXPECT_FALSE(rig.host.ui()->get(p->entry.from.button).visible()) << p->entry.from.button;
    }
    EXPECT_GE(placesOnIt, 5);
    if (c.map == screen::kCampusMap) rig.click("ShijuanButton");  // the exam is sat first
    rig.press();
    for (const Place* p : allPlaces()) {
      if (p->entry.from.map == c.map) {
        EXPECT_TRUE(rig.host.ui()->get(p->entry.from.button).visible()) << p->entry.from.button;
      }
    }
  }
}

}  // namespace
}  // namespace cy
