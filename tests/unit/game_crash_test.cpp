// Killing the whole game while it plays on a real save file: the file always opens and holds
// the state after one completed frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sqlite/sqlite_store.hpp"
#include "screens/registry.hpp"
#include "sim/player.hpp"
#include "state/player_state.hpp"

namespace cy {
namespace {

constexpr int32_t kCash = 5000, kSavings = 3000;

// Deposits and withdrawals only: typed amounts and the all-in buttons. Every bank move keeps
// cash plus savings, so any other sum after a kill is a torn frame.
Strategy banker() {
  Strategy s;
  s.name = "banker";
  s.weights = {{"CunqianButton", 3},     {"QuqianButton", 3},      {"QuanbucunruButton", 1},
               {"Queding1Button", 4},    {"QuanbuquchuButton", 1}, {"Queding2Button", 4}};
  s.amounts = {{"*", -1, 0}};
  s.sleepAt = INT32_MIN;  // never heads home
  return s;
}

[[noreturn]] void bankForever(const std::string& path, const ScreenCatalog& catalog, const Plan& plan,
                              uint64_t seed, int ready) {
  auto r = openSqliteStore(path);
  if (!r.backing) _exit(3);
  SaveStore store(std::move(r.backing));
  test::GameRig rig(store, seed, catalog);
  ScreenHost& host = rig.host;
  host.start();
  // Continue: the title resumes the stored screen, the bank.
  host.runFrame({true, true, host.ui()->find("LoadButton")}, 1.0 / 60);
  if (host.screenNumber() != 10) _exit(4);
  if (::write(ready, "x", 1) != 1) _exit(5);  // playing from here on
  Player player(plan, host, store, seed);
  player.patience = 1 << 30;
  for (;;) player.act();
}

TEST(CrashSafety, SigkillWhilePlayingTheBankKeepsWholeFrames) {
  namespace fs = std::filesystem;
  static const ScreenCatalog catalog = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  const Strategy strategy = banker();
  const Plan plan(strategy, catalog);
  gameRegistry();  // built before the children are forked

  fs::path dir = fs::temp_directory_path() / ("cy-game-crash-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "save.db").string();
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    PlayerState st;
    writeNewGame(st, store);
    store.write("money", kCash);
    store.write("cunkuan", kSavings);
    store.write("scenenum", 10);
    store.commit();
  }

  std::mt19937 rng(2024);
  const int kills = 500;
  int torn = 0, unreadable = 0, moved = 0;
  int32_t lastCash = kCash;
  for (int i = 0; i < kills; ++i) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) bankForever(path, catalog, plan, 1000 + static_cast<uint64_t>(i), ready[1]);
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;  // the kill lands while it plays
    ::close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 8000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    auto r = openSqliteStore(path);
    if (!r.backing) {
      ++unreadable;
      ADD_FAILURE() << "kill " << i << ": " << r.error;
      continue;
    }
    SaveStore store(std::move(r.backing));
    const int32_t cash = store.read("money"), savings = store.read("cunkuan");
    if (int64_t{cash} + savings != kCash + kSavings) {
      ++torn;
      ADD_FAILURE() << "kill " << i << ": cash " << cash << " + savings " << savings;
    }
    EXPECT_EQ(store.read("scenenum"), 10);
    if (cash != lastCash) ++moved;
    lastCash = cash;
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(unreadable, 0);
  EXPECT_GT(moved, kills / 4) << "the child rarely got to a bank move before it was killed";
  RecordProperty("kills", kills);
  RecordProperty("torn", torn);
  RecordProperty("moved", moved);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cy
