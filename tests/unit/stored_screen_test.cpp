// A stored screen number that names no screen is a damaged save value: the dorm opens, the
// player is told, and the other keys stay as the save has them.
#include <gtest/gtest.h>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

const ScreenCatalog& catalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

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
    SaveStore store;
    for (auto& [k, v] : c.stored) store.write(k, v);
    RecordingAudio music;
    SeededRandom random{1};
    MemoryLog log{false};
    ScreenHost host(store, music, random, log, catalog(), gameRegistry());
    host.start();
    if (c.from != screen::kTitle) host.openNow(c.from);
    std::string said = host.ui()->text("SunhuaiText").text();
    Element* b = host.ui()->find(c.button);
    ASSERT_NE(b, nullptr);
    host.runFrame({true, false, b}, 1.0 / 60);
    host.runFrame({false, true, b}, 1.0 / 60);
    host.runFrame({}, 1.0 / 60);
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
  SaveStore store;
  store.write("scenenum", screen::kBank);
  store.write("heart", 10);  // no first-week hint is due either
  store.write("time", 7);
  RecordingAudio music;
  SeededRandom random{1};
  MemoryLog log{false};
  ScreenHost host(store, music, random, log, catalog(), gameRegistry());
  host.start();
  Element* b = host.ui()->find("LoadButton");
  host.runFrame({true, false, b}, 1.0 / 60);
  host.runFrame({false, true, b}, 1.0 / 60);
  EXPECT_EQ(host.screenNumber(), screen::kBank);
  EXPECT_FALSE(host.notice().shown());
}

}  // namespace
}  // namespace cy
