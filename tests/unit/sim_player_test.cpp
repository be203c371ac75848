// The simulator's players: every strategy plays whole games to the ending, reproducibly.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cy
