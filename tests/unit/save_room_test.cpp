// Room for the save: over a whole game its own files stay a few times the save, so a small disk
// or a file-size limit does not stop saving; where room does run out a save fails (the game
// goes on) and lands again once there is room.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "game_fixture.hpp"
#include "platform/script.hpp"
#include "save_fixture.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {
using namespace savetest;

const std::string kWholeGame = std::string(CY_SCRIPTS_DIR) + "/story/full_game.play";

// The store under the game, measuring the save's files after every commit.
struct Measuring : StoreBacking {
  std::unique_ptr<StoreBacking> inner;
  std::string path;
  uintmax_t mostSave = 0, mostLog = 0;
  int commits = 0;
  Measuring(std::unique_ptr<StoreBacking> b, std::string p) : inner(std::move(b)), path(std::move(p)) {}
  KeyValues loadAll() override { return inner->loadAll(); }
  std::vector<std::string> loadTold() override { return inner->loadTold(); }
  bool commit(const KeyValues& c) override { return measured(inner->commit(c)); }
  bool addTold(const std::vector<std::string>& n) override { return measured(inner->addTold(n)); }
  bool measured(bool landed) {
    ++commits;
    std::error_code ec;
    mostSave = std::max(mostSave, fs::file_size(path, ec));
    uintmax_t log = fs::file_size(path + "-wal", ec);
    if (!ec) mostLog = std::max(mostLog, log);
    return landed;
  }
};

// The whole game of the scenario, played on `store`; the script's exit status.
int playWholeGame(SaveStore& store) {
  test::GameRig rig(store, 1);
  ScriptTarget target = rig.target();
  std::ostringstream out, err;
  int rc = runScript(kWholeGame, target, out, err);
  store.commit();
  return rc;
}

std::map<std::string, int32_t> endOfTheGame() {
  static const std::map<std::string, int32_t> end = [] {
    SaveStore memory;
    playWholeGame(memory);
    return memory.snapshot();
  }();
  return end;
}

// The game program on the save, with a file-size limit on what it writes (0: none).
int runGame(const std::string& save, rlim_t fileSizeLimit) {
  pid_t pid = fork();
  if (pid == 0) {
    if (fileSizeLimit) {
      struct rlimit lim {
        fileSizeLimit, fileSizeLimit
      };
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(CY_GAME_BINARY, CY_GAME_BINARY, "--headless", "--script", kWholeGame.c_str(), "--store",
            save.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST_F(SaveEdges, TheSavesFilesStayAFewTimesTheSaveOverAWholeGame) {
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  auto measuring = std::make_unique<Measuring>(std::move(r.backing), path);
  Measuring* m = measuring.get();
  SaveStore store(std::move(measuring));
  ASSERT_EQ(playWholeGame(store), 0);
  EXPECT_FALSE(store.hasPending());
  EXPECT_GT(m->commits, 1000);
  EXPECT_LE(m->mostSave, 32u * 1024);
  EXPECT_LE(m->mostLog, 4 * m->mostSave) << "the log grew to " << m->mostLog << " bytes";
  RecordProperty("commits", m->commits);
  RecordProperty("most_save_bytes", static_cast<int>(m->mostSave));
  RecordProperty("most_log_bytes", static_cast<int>(m->mostLog));
}

// Before, the log reached the limit and the game died of SIGXFSZ (exit 153).
TEST_F(SaveEdges, AWholeGameUnderA200KbFileSizeLimitIsSavedWhole) {
  int status = runGame(path, 200 * 1024);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  EXPECT_EQ(SaveStore(std::move(r.backing)).snapshot(), endOfTheGame());
}

// Before, a 1 MiB disk ended the whole game unsaved (money 900 instead of 1500, exit 1); and a
// nearly full disk saves on, each commit making room in the log for the next.
TEST_F(SaveEdges, AOneMegabyteDiskHoldsAWholeGameAndANearlyFullOneSavesOn) {
  const auto end = endOfTheGame();
  inPrivateMount(dir / "small", "size=1m", [&] {
    const std::string save = (dir / "small" / "save.db").string();
    int status = runGame(save, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 10;
    auto r = openSqliteStore(save);
    if (!r.backing) return 11;
    SaveStore store(std::move(r.backing));
    if (store.snapshot() != end) return 12;
    struct statvfs fsInfo {};
    if (::statvfs(save.c_str(), &fsInfo) != 0) return 13;
    uintmax_t filler = fsInfo.f_bavail * fsInfo.f_frsize - 24 * 1024;  // room for two pages of the log
    std::error_code ec;
    put(dir / "small" / "filler", "");
    fs::resize_file(dir / "small" / "filler", filler, ec);
    int fd = ::open((dir / "small" / "filler").c_str(), O_WRONLY);
    if (ec || fd < 0 || ::posix_fallocate(fd, 0, static_cast<off_t>(filler)) != 0) return 14;
    ::close(fd);
    for (int32_t i = 0; i < 200; ++i) {
      store.write("money", i);
      store.write("time", i + 1);
      if (!store.commit()) return 15;
    }
    return 0;
  });
}

}  // namespace
}  // namespace cy
