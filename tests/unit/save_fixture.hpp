#pragma once
// What the save-file tests share: a folder of their own, files read and written whole, edits by
// another program (SQLite itself), and a game killed while it plays.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/sqlite_store.hpp"
#include "platform/store.hpp"

namespace cy::savetest {
namespace fs = std::filesystem;

inline std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void put(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << content;
}

// Every file in the folder with its content.
inline std::map<std::string, std::string> folder(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (auto& e : fs::directory_iterator(dir)) {
    auto st = fs::symlink_status(e.path());
    out[e.path().filename().string()] = fs::is_regular_file(st) ? bytes(e.path()) : "(not a file)";
  }
  return out;
}

// Statements run by SQLite on the file, as another program would; keepLog leaves its log.
inline void sql(const std::string& path, const std::string& statements, bool keepLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// A save as the game made it before saves carried a stamp and a seal.
inline void earlierVersionSave(const std::string& path, const std::string& then = "", bool keepLog = false) {
  sql(path,
      "PRAGMA journal_mode=WAL; CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID; "
      "PRAGMA application_id=1129927473; INSERT INTO kv VALUES('money', 3000), ('time', 7);");
  if (!then.empty()) sql(path, then, keepLog);
}

// A game that plays these frames on the save and is killed without closing it: the log beside
// the save keeps its last commits.
inline void killedAfter(const std::string& path, const std::vector<std::pair<std::string, int32_t>>& frames) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto r = openSqliteStore(path);
    if (!r.backing) _exit(2);
    SaveStore store(std::move(r.backing));
    for (auto& [key, value] : frames) {
      store.write(key, value);
      if (!store.commit()) _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not play: " << status;
}

// Runs body() (its exit status: 0 when all held) in a child with a mount namespace of its own
// and a file system of its own mounted at `at` (tmpfs with `options`); skipped where the test
// may not mount.
template <class F>
void inPrivateMount(const fs::path& at, const char* options, F&& body) {
  fs::create_directories(at);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0)
      _exit(77);
    _exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount here (needs CAP_SYS_ADMIN)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

struct SaveEdges : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cy-edges-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "save.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A save of this game with a few keys, closed cleanly.
  void makeSave() {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    for (int i = 0; i < 60; ++i) store.write("key" + std::to_string(i), i);
    store.write("money", 3000);
    ASSERT_TRUE(store.commit());
  }
  void clean() {
    for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  }
  // The values of the save at the path, or "refused: ..." .
  std::string values(const std::string& p) {
    auto r = openSqliteStore(p);
    if (!r.backing) return "refused: " + r.error;
    std::string out;
    for (auto& [k, v] : SaveStore(std::move(r.backing)).snapshot()) out += k + "=" + std::to_string(v) + " ";
    return out;
  }
};

}  // namespace cy::savetest
