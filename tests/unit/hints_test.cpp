// The first weeks' hints: each shown once, when its moment comes, never over another notice.
#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/resources.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

const ScreenCatalog& catalog() { return test::gameCatalog(); }

struct HintsTest : ::testing::Test, test::GameRig {
  HintsTest() : GameRig(1) {}
  void SetUp() override { host.start(); }
  // The notice showing after the screen opens, "" for none.
  std::string open(int32_t screen) {
    host.openNow(screen);
    host.runFrame({}, 1.0 / 60);
    std::string said = host.notice().shown() ? host.notice().text() : "";
    host.runFrame({}, 10.0);  // long enough for any notice to go
    return said;
  }
};

TEST_F(HintsTest, EachComesOnceWhenDueAndNeverAgain) {
  store.write("heart", 10);
  store.write("power", 5);
  struct Step {
    int32_t screen;
    const char* said;  // the start of the notice
  } steps[] = {
      {screen::kDorm, "小贴士：每回合都要吃顿饭。校园还没开放，去城里的可可餐馆"},  // turn 0, nothing eaten
      {screen::kDorm, ""},                                                          // told: not again
      {screen::kTownMap, "小贴士：缺钱时"},
      {screen::kTownMap, ""},
      {screen::kBank, "小贴士：按住一个按钮不放"},  // the first place with action buttons
      {screen::kTownMap, ""},                         // a map has none
      {screen::kBank, ""},                            // told, and mood is fine
  };
  for (auto& s : steps)
    EXPECT_EQ(open(s.screen).rfind(s.said, 0), 0u) << s.screen << " said " << open(s.screen);
  store.write("heart", 4);  // mood low: the hint for any world screen
  EXPECT_EQ(open(screen::kBank).rfind("小贴士：心情低于5", 0), 0u);
  EXPECT_EQ(open(screen::kBank), "");
  store.write("power", 1);
  EXPECT_EQ(open(screen::kDorm).rfind("小贴士：体力只剩1点", 0), 0u);
  // Hints are not keys: what the game keeps is as the rules make it.
  for (const char* k : {"hint.eat", "hint.money", "hint.press", "hint.mood", "hint.sleep"}) {
    EXPECT_TRUE(store.told(k)) << k;
    EXPECT_FALSE(store.hasKey(k)) << k;
  }
}

TEST_F(HintsTest, OnlyInTheFirstWeeks) {
  store.write("time", 7);
  store.write("heart", 0);
  EXPECT_EQ(open(screen::kDorm), "");
  EXPECT_EQ(open(screen::kTownMap), "");
  EXPECT_FALSE(store.told("hint.eat"));
}

TEST_F(HintsTest, AHintGivesWayToAnotherNoticeAndComesLater) {
  store.write("heart", 10);
  store.write("scenenum", 999);  // a damaged screen number: Continue says so and opens the dorm
  Element* load = host.ui()->find("LoadButton");
  host.runFrame({true, false, load}, 1.0 / 60);
  host.runFrame({false, true, load}, 1.0 / 60);
  ASSERT_EQ(host.screenNumber(), screen::kDorm);
  EXPECT_EQ(host.notice().text().rfind("小贴士", 0), std::string::npos) << host.notice().text();
  EXPECT_FALSE(store.told("hint.eat"));
  host.runFrame({}, 10.0);
  EXPECT_EQ(open(screen::kDorm).rfind("小贴士：每回合都要吃顿饭", 0), 0u);
}

// The eating hint names a place that is open on its turn: the campus canteens only once term
// has begun, the town's restaurant before (and on the closed turns of the first weeks).
TEST_F(HintsTest, TheEatingHintNamesAnOpenPlace) {
  const struct {
    int32_t time;
    const char* said;
  } cases[] = {
      {0, "小贴士：每回合都要吃顿饭。校园还没开放，去城里的可可餐馆吧。"},
      {2, "小贴士：每回合都要吃顿饭。校园还没开放，去城里的可可餐馆吧。"},
      {3, "小贴士：每回合记得去食堂或餐馆吃顿饭。"},
      {5, "小贴士：每回合都要吃顿饭。校园还没开放，去城里的可可餐馆吧。"},  // National Day
  };
  for (const auto& c : cases) {
    SaveStore fresh;
    ScreenHost h{fresh, music, random, log, catalog(), gameRegistry()};
    h.start();
    fresh.write("time", c.time);
    fresh.write("heart", 10);
    h.openNow(screen::kDorm);
    h.runFrame({}, 1.0 / 60);
    EXPECT_EQ(h.notice().shown() ? h.notice().text() : "", c.said) << "turn " << c.time;
  }
}

}  // namespace
}  // namespace cy
