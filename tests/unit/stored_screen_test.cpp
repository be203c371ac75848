// A stored screen number that names no screen is a damaged save value: the dorm opens, the
// player is told, and the other keys stay as the save has them.
#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

TEST(StoredScreen, ANumberWithNoScreenOpensTheDormAndSaysSo) {
  struct Case {
    const char* what;
    KeyValues stored;
    int32_t from;         // the screen whose button resumes
    const char* button;
    int32_t money;        // what the live game holds afterwards
  } cases[] = {
      {"Continue, scenenum 999", {{"scenenum", 999}, {"money", 50}}, screen::kTitle, "LoadButton", 50},
      {"Continue, scenenum -5", {{"scenenum", -5}, {"money", 50}}, screen::kTitle, "LoadButton", 50},
      {"Continue, scenenum 49", {{"scenenum", 49}, {"money", 50}}, screen::kTitle, "LoadButton", 50},
      {"Continue, scenenum1 999",
       {{"scenenum", 5}, {"money", 50}, {"power1", 3}, {"money1", 77}, {"scenenum1", 999}},
       screen::kTitle, "LoadButton", 77},
      {"settings load, scenenum1 999",
       {{"scenenum", 5}, {"money", 50}, {"power1", 3}, {"money1", 77}, {"scenenum1", 999}},
       screen::kSettings, "LoadButton", 77},
      {"settings return, scenenum 999", {{"scenenum", 999}, {"money", 50}}, screen::kSettings, "FanhuiButton", 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::GameRig rig(1);
    SaveStore& store = rig.store;
    ScreenHost& host = rig.host;
    for (auto& [k, v] : c.stored) store.write(k, v);
    host.start();
    if (c.from != screen::kTitle) host.openNow(c.from);
    std::string said = host.ui()->text("SunhuaiText").text();
    ASSERT_NE(rig.find(c.button), nullptr);
    rig.click(c.button);
    rig.frame();
    ASSERT_EQ(host.fatal(), "");
    EXPECT_EQ(host.screenNumber(), screen::kDorm);
    EXPECT_TRUE(host.notice().shown());
    EXPECT_EQ(host.notice().text(), said);
    EXPECT_EQ(store.read("money"), c.money);
    for (auto& [k, v] : c.stored) {
      if (k.back() == '1') {
        EXPECT_EQ(store.read(k), v) << "the slot is left as it was: " << k;
      }
    }
  }
}

TEST(StoredScreen, AScreenThatExistsOpensWithoutANotice) {
  test::GameRig rig(1);
  rig.store.write("scenenum", screen::kBank);
  rig.store.write("heart", 10);  // no first-week hint is due either
  rig.store.write("time", 7);
  rig.host.start();
  rig.click("LoadButton");
  EXPECT_EQ(rig.host.screenNumber(), screen::kBank);
  EXPECT_FALSE(rig.host.notice().shown());
}

}  // namespace
}  // namespace cy
