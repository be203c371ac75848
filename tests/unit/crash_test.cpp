// Killing the game while frames commit leaves the save file as after one completed frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/sqlite/sqlite_store.hpp"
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
  // _exit skips the exit handlers and stdio buffers the child inherited from the test process.
  // Ending with a code instead of a signal also makes the parent's WIFSIGNALED check fail.
  if (!r.backing) _exit(3);
  SaveStore store(std::move(r.backing));
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  Registry reg;
  reg.classes["Counter"] = [](Context& cx) { return std::make_unique<Counter>(cx); };
  ScreenCatalog cat = ScreenCatalog::of(
      {ScreenCatalog::parse(R"({"number": 0, "class": "Counter", "elements": []})", "c.json", ".")});
  ScreenHost host(store, music, random, log, cat, reg);
  host.start();
  // One full frame runs before the byte goes out, which lets the parent expect a higher count
  // after each kill.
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

}  // namespace
}  // namespace cy
