// The simulator's players: every strategy plays whole games to the ending, reproducibly.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/store.hpp"
#include "sim/player.hpp"

namespace cy {
namespace {

const ScreenCatalog& catalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

TEST(SimPlayer, EveryStrategyReachesTheEndingTheSameWayTwice) {
  for (const Strategy& s : strategies()) {
    const Plan plan(s, catalog());
    for (uint64_t game = 0; game < 3; ++game) {
      SCOPED_TRACE(s.name + " game " + std::to_string(game));
      SaveStore a, b;
      const GameResult first = playGame(plan, catalog(), a, gameSeed(7, game), 200'000);
      ASSERT_TRUE(first.ended) << first.stuck;
      EXPECT_NE(first.career.find("事业"), std::string::npos) << first.career;
      EXPECT_FALSE(first.love.empty());
      EXPECT_NE(first.love, first.career) << "the love page did not follow the career page";
      // the page after the love ending is the one the rival test gives
      const std::string rivalText = first.rival == std::string("closing line") ? "作者没钱买结局cg（哭），点击返回主界面"
                                    : first.rival == std::string("Xueling's line") ? "雪凌和秦宇在一起了，"
                                    : first.rival == std::string("Fengxiao's line") ? "枫晓和秦宇在一起了,"
                                                                                     : "";
      if (rivalText.empty()) EXPECT_STREQ(first.rival, "Qinyi only");
      else EXPECT_EQ(first.rivalPage, rivalText);
      EXPECT_EQ(a.read("time"), 96);
      const GameResult again = playGame(plan, catalog(), b, gameSeed(7, game), 200'000);
      EXPECT_EQ(again.frames, first.frames);
      EXPECT_EQ(again.love, first.love);
      EXPECT_EQ(a.snapshot(), b.snapshot());
    }
  }
}

TEST(SimPlayer, GameSeedsDifferPerGameAndRun) {
  EXPECT_EQ(gameSeed(1, 5), gameSeed(1, 5));
  EXPECT_NE(gameSeed(1, 5), gameSeed(1, 6));
  EXPECT_NE(gameSeed(1, 5), gameSeed(2, 5));
}

TEST(SimPlayer, ReportsAGameThatCannotEnd) {
  // A player that only ever goes out and comes back never sleeps: the budget runs out.
  Strategy idler;
  idler.name = "idler";
  idler.weights = {{"4:WaichuButton", 1}, {"5:HuijiaButton", 1}};
  idler.sleepAt = INT32_MIN;
  const Plan plan(idler, catalog());
  SaveStore store;
  const GameResult r = playGame(plan, catalog(), store, 1, 5'000);
  EXPECT_FALSE(r.ended);
  EXPECT_NE(r.stuck.find("frame budget"), std::string::npos) << r.stuck;
  EXPECT_NE(r.stuck.find("screen"), std::string::npos) << r.stuck;
}

// Planned taps of one button in a trace ("frame sN Name bar..."), not those made wandering.
int taps(const std::string& trace, const std::string& screenAndName) {
  std::istringstream in(trace);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(" " + screenAndName + " ") != std::string::npos && !line.ends_with("wander")) ++n;
  return n;
}

// Out to the bank and back, never to bed: only the rules below make it do anything there. Its
// games are cut short, before it gives up and wanders.
Strategy banker() {
  Strategy s;
  s.name = "banker";
  s.weights = {{"4:WaichuButton", 1}, {"5:FXyinhangButton", 1}, {"10:FanhuiButton", 1}};
  s.sleepAt = INT32_MIN;
  return s;
}

TEST(SimPlayer, RuleOnTheStatBarTypesTheAmountAndStopsWhenTheRangeIsLeft) {
  // Cash 3000 at the start: the rule deposits all but 1000 once, then no longer holds.
  Strategy s = banker();
  Strategy::When rich;
  rich.atLeast[4] = 2000;
  rich.weights = {{"10:CunqianButton", 50}, {"10:Queding1Button", 50}};
  s.rules = {rich};
  s.amounts = {{"Cunkuanjine", 100, 1000}};
  const Plan plan(s, catalog());
  SaveStore store;
  playGame(plan, catalog(), store, 3, 340);
  EXPECT_EQ(store.read("cunkuan"), 2000);
  EXPECT_EQ(store.read("money"), 1000);
}

TEST(SimPlayer, ATapThatChangesNothingIsNotRepeatedThisTurn) {
  // With 3000 in cash the allowance is refused every time; a learning player asks once.
  struct Case {
    bool learns;
    bool once;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.learns ? "learns" : "does not learn");
    Strategy s = banker();
    s.weights.push_back({"10:LingqubuzhuButton", 20});
    s.learns = c.learns;
    const Plan plan(s, catalog());
    SaveStore store;
    std::ostringstream trace;
    playGame(plan, catalog(), store, 5, 340, &trace);
    const int asked = taps(trace.str(), "s10 LingqubuzhuButton");
    if (c.once) EXPECT_EQ(asked, 1);
    else EXPECT_GT(asked, 3);
  }
}

TEST(SimPlayer, PlansReachWhatTheyAimAt) {
  struct Case {
    const char* strategy;
    const char* aim;
    std::function<bool(const GameResult&, const SaveStore&)> reached;
    int atLeast;  // of 12 games
  };
  const Case cases[] = {
      {"scholar", "skill 300", [](const GameResult& r, const SaveStore&) { return r.tech >= 300; }, 8},
      {"socialite", "Xueling's affection 100",
       [](const GameResult& r, const SaveStore&) { return r.loveXueling >= 100; }, 2},
      {"entertainer", "signed with the agency", [](const GameResult& r, const SaveStore&) { return r.signed_; }, 6},
      {"entrepreneur", "signed with the agency", [](const GameResult& r, const SaveStore&) { return r.signed_; }, 6},
      // the prank answered again and again after a lead by turn 18: the heroine's ending
      {"fengxiao", "Fengxiao's ending",
       [](const GameResult& r, const SaveStore&) { return r.love == "你和枫晓成为了男女朋友，4年后你们结婚了！"; }, 6},
      {"qinyi", "Qinyi's ending",
       [](const GameResult& r, const SaveStore&) { return r.love == "你和秦依成为了男女朋友，4年后你们结婚了！"; }, 8},
      // ahead of Qinyu with Fengxiao and Xueling: the rival page has only Qinyi left
      {"two-hearts", "Xueling's ending",
       [](const GameResult& r, const SaveStore&) { return r.love == "你和雪凌成为了男女朋友，4年后你们结婚了！"; }, 6},
      // signed careers: charm kept under a band's edge, money in the band the plan aims at
      {"indie", "skill 300, charm under 300, signed",
       [](const GameResult& r, const SaveStore&) { return r.signed_ && r.tech >= 300 && r.meili < 300; }, 9},
      {"small-firm", "1000000 to 5000000 with charm and skill under 300",
       [](const GameResult& r, const SaveStore&) {
         const int64_t m = int64_t{r.money} + r.cunkuan;
         return r.signed_ && m >= 1000000 && m <= 5000000 && r.meili < 300 && r.tech < 300;
       },
       5},
      {"big-indie", "a company with money in it, skill 500, charm under 300",
       [](const GameResult& r, const SaveStore&) { return r.company && r.zhuzi > 0 && r.tech >= 500 && r.meili < 300; }, 6},
      {"big-national", "over 5000000",
       [](const GameResult& r, const SaveStore&) { return int64_t{r.money} + r.cunkuan > 5000000; }, 4},
      // the savings of turn 0 spent from turn 78, without a contract
      {"academician", "skill 600 unsigned", [](const GameResult& r, const SaveStore&) { return r.tech >= 600 && !r.signed_; },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.strategy) + ": " + c.aim);
    const Plan plan(*findStrategy(c.strategy), catalog());
    int reached = 0;
    for (uint64_t game = 0; game < 12; ++game) {
      SaveStore store;
      const GameResult r = playGame(plan, catalog(), store, gameSeed(11, game), 200'000);
      ASSERT_TRUE(r.ended) << r.stuck;
      reached += c.reached(r, store) ? 1 : 0;
    }
    EXPECT_GE(reached, c.atLeast);
  }
}

TEST(SimPlayer, CharmPlayersStayAwayFromTheCampusOnExamDays) {
  // A failed exam costs 5 charm: after the dorm's exam notice they do not go to the campus.
  struct Case {
    const char* strategy;
    bool sitsExams;
  };
  for (const Case c : {Case{"entertainer", false}, Case{"scholar", true}}) {
    SCOPED_TRACE(c.strategy);
    const Plan plan(*findStrategy(c.strategy), catalog());
    int exams = 0;
    for (uint64_t game = 0; game < 2; ++game) {
      SaveStore store;
      std::ostringstream trace;
      ASSERT_TRUE(playGame(plan, catalog(), store, gameSeed(13, game), 200'000, &trace).ended);
      exams += taps(trace.str(), "s6 ShijuanButton");
    }
    if (c.sitsExams) EXPECT_GT(exams, 4);
    else EXPECT_EQ(exams, 0);
  }
}

}  // namespace
}  // namespace cy
