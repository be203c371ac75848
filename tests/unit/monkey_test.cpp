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
  // A game until it quits (the title's Quit button) or `longest` frames pass; from the title, or
  // from a game in progress at a random turn that continues on `resume`.
  auto play = [&](uint64_t seed, int32_t resume, uint64_t longest) {
    test::GameRig rig(seed, catalog);
    SaveStore& store = rig.store;
    ScreenHost& host = rig.host;
    if (resume >= 0) {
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
      store.write("scenenum", resume);
    }
    host.start();
    Monkey monkey(host, store, seed * 7919);
    while (monkey.frames() < longest && monkey.act()) {
      seen.insert(host.screenNumber());
      maxTime = std::max(maxTime, store.read("time"));
    }
    ASSERT_EQ(host.fatal(), "") << "seed " << seed;
    ASSERT_EQ(monkey.softLock(), "") << "seed " << seed;
    frames += monkey.frames();
  };
  // Every other game starts from a game in progress, so that the whole calendar gets visited;
  // half of those continue on the campus map, which a walk from the dorm reaches only now and then.
  for (uint64_t seed = 1; frames < wanted; ++seed) {
    play(seed, seed % 2 == 1 ? -1 : seed % 4 == 0 ? screen::kCampusMap : screen::kDorm, 20'000);
    if (HasFatalFailure()) return;
  }
  // And a short game in progress on every place a map leads to, however many there are.
  uint64_t seed = 1'000'000;
  for (const Place* p : allPlaces()) {
    if (p->entry.from.map < 0) continue;
    play(++seed, p->entry.number, 2'000);
    if (HasFatalFailure()) return;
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
