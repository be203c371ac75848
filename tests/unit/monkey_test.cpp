// Random play that reaches every screen: no crash, no sanitizer report, no soft lock.
#include "sim/monkey.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "screens/offer.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"
#include "state/player_state.hpp"

namespace cy {
namespace {

uint64_t framesWanted() {
  const char* env = std::getenv("CY_MONKEY_FRAMES");  // longer runs on demand
  return env ? std::strtoull(env, nullptr, 10) : 1'000'000;
}

TEST(Monkey, PlaysAMillionFramesWithoutASoftLock) {
  static const ScreenCatalog catalog = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  const uint64_t wanted = framesWanted();
  uint64_t frames = 0;
  std::set<int32_t> seen;
  int32_t maxTime = 0;
  for (uint64_t seed = 1; frames < wanted; ++seed) {
    // A game until it quits (the title's Quit button) or 20000 frames pass.
    test::GameRig rig(seed, catalog);
    SaveStore& store = rig.store;
    ScreenHost& host = rig.host;
    // Every other game starts from a game in progress at a random turn, so that the whole
    // calendar and every place get visited (the campus map is one a walk from the dorm reaches
    // only now and then).
    if (seed % 2 == 0) {
      std::mt19937 g(static_cast<uint32_t>(seed));
      PlayerState s;
      writeNewGame(s, store);
      store.write("time", g() % 4 == 0 ? 96 : static_cast<int32_t>(g() % 97));  // the last turn often
      store.write("power", static_cast<int32_t>(g() % 6));
      store.write("money", static_cast<int32_t>(g() % 20000) - 1000);
      store.write("tech", static_cast<int32_t>(g() % 700));
      store.write("meili", static_cast<int32_t>(g() % 700));
      for (const char* k : {"love_fengxiao", "love_xueling", "love_qinyi", "love_qinyu", "xianhua", "cunkuan",
                            "qianyueyiren", "kaigongsi", "zhuzi", "jiaruxueshenghui"})
        store.write(k, static_cast<int32_t>(g() % 200));
      // Half of them continue in the dorm, a quarter on the campus map and a quarter on a place a
      // map leads to, so every place gets its visits however many there are.
      int32_t resume = seed % 4 == 2 ? screen::kDorm : screen::kCampusMap;
      if (seed % 8 == 4) {
        std::vector<int32_t> reached;
        for (const Place* p : allPlaces())
          if (p->entry.from.map >= 0) reached.push_back(p->entry.number);
        resume = reached[g() % reached.size()];
      }
      store.write("scenenum", resume);
    }
    host.start();
    Monkey monkey(host, store, seed * 7919);
    while (monkey.frames() < 20'000 && monkey.act()) {
      seen.insert(host.screenNumber());
      maxTime = std::max(maxTime, store.read("time"));
    }
    ASSERT_EQ(host.fatal(), "") << "seed " << seed;
    ASSERT_EQ(monkey.softLock(), "") << "seed " << seed;
    frames += monkey.frames();
  }
  RecordProperty("frames", static_cast<int>(frames));
  RecordProperty("latest_turn", maxTime);
  std::string list, missing;
  for (int32_t n : seen) list += std::to_string(n) + " ";
  RecordProperty("screens", list);
  for (const auto& screen : catalog.all())
    if (!seen.count(screen->number)) missing += " " + std::to_string(screen->number);
  EXPECT_EQ(missing, "") << "screens never reached in " << frames << " frames";
}

}  // namespace
}  // namespace cy
