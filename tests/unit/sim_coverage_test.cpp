// The coverage of endings, and games exported as scenario scripts that replay in the real game.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "game_fixture.hpp"
#include "platform/script.hpp"
#include "platform/store.hpp"
#include "screens/registry.hpp"
#include "sim/coverage.hpp"
#include "sim/player.hpp"

namespace cy {
namespace {

const ScreenCatalog& catalog() { return test::gameCatalog(); }

GameResult ended(const std::string& career, const std::string& love, const char* rival, bool signedUp = false) {
  GameResult r;
  r.ended = true;
  r.career = career;
  r.love = love;
  r.rival = rival;
  r.signed_ = signedUp;
  return r;
}

const Reach& reachOf(const std::vector<Reach>& all, const std::string& group, const std::string& text) {
  for (const Reach& r : all)
    if (r.ending->group == group && r.ending->text == text) return r;
  static const Reach none{nullptr};
  ADD_FAILURE() << "no ending " << group << ": " << text;
  return none;
}

TEST(SimCoverage, NamesTheRunThatReachesAnEndingMostOftenAndItsFirstGame) {
  const std::string idle = "碌碌无为（事业1级结局，7级最优）", scholar = "普通学者（事业2级结局，7级最优）";
  const std::string lonely = "你人缘太差了，孤独终老了......", xueling = "你和雪凌成为了男女朋友，4年后你们结婚了！";
  Strategy a, b;
  a.name = "a";
  b.name = "b";
  // a: 1 of 2 games a scholar; b: 2 of 4, from its third game on (played as games 10 to 13).
  cy::Run ra{&a, {0, 1}, {ended(idle, lonely, "Xueling's line"), ended(scholar, lonely, "Xueling's line")}};
  cy::Run rb{&b,
         {10, 11, 12, 13},
         {ended(idle, lonely, "Xueling's line", true), GameResult{}, ended(scholar, xueling, "Fengxiao's line"),
          ended(scholar, lonely, "Xueling's line")}};
  const std::vector<cy::Run> runs{ra, rb};
  const std::vector<Reach> all = coverage(runs);
  ASSERT_EQ(all.size(), 4u + 18u + 6u + 4u);

  struct Case {
    const char* group;
    std::string text;
    const char* best;  // null: reached by none
    double share;
    uint64_t game;
  };
  const Case cases[] = {
      // a's half beats b's half: ties go to the run listed first
      {"career, never signed", scholar, "a", 0.5, 1},
      {"career, never signed", idle, "a", 0.5, 0},
      // the same text in the signed table is another ending, reached only by b's first game
      {"career, signed", idle, "b", 0.25, 10},
      {"love", xueling, "b", 0.25, 12},
      {"rival page", "Xueling's line", "a", 1.0, 0},
      {"rival page", "Fengxiao's line", "b", 0.25, 12},
      // a game that did not end counts for nothing
      {"rival page", "closing line", nullptr, 0, 0},
      {"career, never signed", "院士（事业5级结局，7级最优）", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + ": " + c.text);
    const Reach& r = reachOf(all, c.group, c.text);
    if (!r.ending) continue;
    if (!c.best) {
      EXPECT_EQ(r.best, nullptr);
      continue;
    }
    ASSERT_NE(r.best, nullptr);
    EXPECT_EQ(r.best->strategy->name, c.best);
    EXPECT_DOUBLE_EQ(share(r), c.share);
    EXPECT_EQ(r.best->indices[r.game], c.game);
  }
}

// Runs a script on the real game, headless, and returns its exit status.
int replay(const std::string& script, std::string& out) {
  char path[] = "/tmp/cy_export_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  close(fd);
  std::ofstream(path) << script;
  test::GameRig rig(1);
  ScriptTarget target = rig.target();
  std::ostringstream o, e;
  const int rc = runScript(path, target, o, e);
  std::remove(path);
  out = o.str() + e.str();
  return rc;
}

TEST(SimExport, AnExportedGamePlaysTheSameGameFromTheTitle) {
  for (const char* name : {"scholar", "entertainer", "big-star", "fengxiao"}) {
    SCOPED_TRACE(name);
    const Strategy* s = findStrategy(name);
    ASSERT_NE(s, nullptr);
    const Plan plan(*s, catalog());
    SaveStore store;
    std::ostringstream script;
    const GameResult r = playGame(plan, catalog(), store, gameSeed(5, 0), 200'000, nullptr, &script);
    ASSERT_TRUE(r.ended) << r.stuck;
    const std::string text = script.str();
    EXPECT_NE(text.find("expect text Jieju1Text \"" + r.love + "\""), std::string::npos);
    std::string out;
    EXPECT_EQ(replay(text, out), 0) << out;

    // Without the queued draws the game goes another way, and the checks of the store see it.
    std::istringstream in(text);
    std::string unqueued;
    for (std::string line; std::getline(in, line);)
      if (!line.starts_with("rand ")) unqueued += line + "\n";
    EXPECT_EQ(replay(unqueued, out), 1) << out;
  }
}

}  // namespace
}  // namespace cy
