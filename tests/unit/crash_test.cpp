// Killing the game while frames commit leaves the save file as after one completed frame.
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
#include "platform/host.hpp"
#include "platform/sqlite/sqlite_store.hpp"
#include "save_fixture.hpp"
#include "state/player_state.hpp"

namespace cy {
namespace {

// Every frame writes all 43 common keys with one counter value.
class Counter : public Behaviour {
 public:
  explicit Counter(Context& cx) : cx_(cx) { loadCommon(st_, cx.store); }
  void update() override {
    // The count starts from the power loaded in the constructor, so a new child carries on from
    // the save the killed one left.
    int32_t next = wrapAdd(st_.power, 1);
    // All the fields get the same number, so a key that differs from the others shows that two
    // frames were mixed in the file.
    for (const auto& f : commonKeys()) st_.*f.field = next;
    saveCommon(st_, cx_.store);
  }

 private:
  Context& cx_;
  PlayerState st_;
};

// Plays frames until killed; writes one byte to ready after its first committed frame.
[[noreturn]] void playForever(const std::string& path, int ready) {
  auto r = openSqliteStore(path);
  if (!r.backing) _exit(3);
  SaveStore store(std::move(r.backing));
  Registry reg;
  reg.classes["Counter"] = [](Context& cx) { return std::make_unique<Counter>(cx); };
  ScreenCatalog cat = ScreenCatalog::of(
      {ScreenCatalog::parse(R"({"number": 0, "class": "Counter", "elements": []})", "c.json", ".")});
  test::GameRig rig(store, SeededRandom::kDefaultSeed, cat, reg);
  ScreenHost& host = rig.host;
  host.start();
  host.runFrame({}, 1.0 / 60);
  if (::write(ready, "r", 1) != 1) _exit(4);
  for (;;) host.runFrame({}, 1.0 / 60);
}

TEST(CrashSafety, SigkillDuringCommitsNeverTearsAFrame) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("cy-crash-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "save.db").string();
  std::mt19937 rng(12345);
  const int kills = 200;
  int32_t last = 0, torn = 0;
  for (int i = 0; i < kills; ++i) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFds[0]);
      playForever(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    // The read blocks until the byte arrives or the write end closes. The parent has closed its
    // own copy, so a child that dies early gives 0 here instead of a hang.
    bool ready = ::read(pipeFds[0], &byte, 1) == 1;  // the child is committing frames now
    ::close(pipeFds[0]);
    // A delay of 0 to 2999 microseconds spreads the kills over different moments of a frame. The
    // fixed seed repeats the delays, not the exact point where each kill lands.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    ::kill(pid, SIGKILL);
    // Waiting reaps the child, so it no longer runs when the parent opens the save.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(ready && WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    int32_t v = store.read("power");
    bool whole = true;
    // Keys that exist must equal power, and a missing key is accepted only while power reads 0.
    // With power at 7, another key at 6 or absent counts as torn.
    for (const auto& f : commonKeys()) whole &= store.hasKey(f.key) ? store.read(f.key) == v : v == 0;
    if (!whole) ++torn;
    // Each child commits at least one frame before it can be killed, so even the first round must
    // read above 0.
    EXPECT_GT(v, last) << "a completed frame was lost";
    last = v;
  }
  EXPECT_EQ(torn, 0);
  RecordProperty("kills", kills);
  RecordProperty("torn", torn);
  fs::remove_all(dir);
}

// Killing the game while it opens a save with a log pending after a kill (it replays the log,
// copies it into the file, moves the stamp on) never loses the log's frame and never takes the
// game's own log for one that does not belong.
TEST(CrashSafety, SigkillWhileOpeningAfterAKillLosesNothing) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("cy-crash-open-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "save.db").string();
  savetest::killedAfter(path, {{"money", 1}});
  // Kills spread over the time an open after a kill takes in this build.
  auto t0 = std::chrono::steady_clock::now();
  { auto r = openSqliteStore(path); }
  auto span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const uint32_t window = static_cast<uint32_t>(span) * 3 + 500;
  std::mt19937 rng(7);
  const int kills = 300;
  int lost = 0, setAside = 0;
  for (int32_t i = 0; i < kills; ++i) {
    savetest::killedAfter(path, {{"money", i + 2}});
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(openSqliteStore(path).backing ? 0 : 1);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % window));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << "kill " << i << ": " << r.error;
    setAside += !r.note.empty();
    EXPECT_EQ(r.note, "") << "kill " << i;
    int32_t money = SaveStore(std::move(r.backing)).read("money");
    lost += money != i + 2;
    EXPECT_EQ(money, i + 2) << "kill " << i;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(setAside, 0);
  RecordProperty("kills", kills);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cy
