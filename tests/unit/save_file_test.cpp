// The save file's edges: what is refused (and left byte for byte as it was), how a file is
// created, whose it is, and what happens when it goes away under a running game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "platform/sqlite/sqlite_store.hpp"
#include "platform/store.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

// Reads the file directly, without SQLite, so that looking at a save cannot change it or its side
// files.
std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file in the folder with its content.
std::map<std::string, std::string> folder(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (auto& e : fs::directory_iterator(dir)) {
    // The status is that of the entry itself, not of what a link leads to. Only regular files are
    // read: opening a FIFO here would wait for a writer.
    auto st = fs::symlink_status(e.path());
    out[e.path().filename().string()] = fs::is_regular_file(st) ? bytes(e.path()) : "(not a file)";
  }
  return out;
}

// Changes a database directly through SQLite, past the game's own store, to make files the store
// itself would not write.
void sql(const std::string& path, const std::string& statements, bool keepLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // When the last connection closes, SQLite normally copies the write-ahead log into the database
  // and deletes it. This setting leaves the log beside the file, as after a crash.
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Each test works in a folder named after the process and the test, and clears it first in case an
// earlier run left something there.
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
  // Lets the next case of a table start from an empty folder. A link is removed as a link; what it
  // points to is not followed.
  void clean() {
    for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  }
};

// Each case builds its files, takes a snapshot of the folder and tries to open the save. The error
// has to give both the path and the reason. The value 4294967303 is 2^32 + 7, so a reader that
// kept only the low 32 bits would take it for a believable 7.
TEST_F(SaveEdges, ABadFileIsRefusedNamingItAndStaysByteForByte) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* said;
  } cases[] = {
      {"a value past 32 bits", [&] { makeSave(); sql(path, "UPDATE kv SET value = 4294967303 WHERE key = 'money'"); },
       "'money' holds 4294967303"},
      {"a value below 32 bits", [&] { makeSave(); sql(path, "UPDATE kv SET value = -2147483649 WHERE key = 'key3'"); },
       "'key3' holds -2147483649"},
      {"a text value", [&] { makeSave(); sql(path, "UPDATE kv SET value = 'lots' WHERE key = 'money'"); },
       "'money' holds 'lots'"},
      {"a bad value in a pending log",
       [&] { makeSave(); sql(path, "UPDATE kv SET value = 4294967303 WHERE key = 'money'", true); },
       "'money' holds 4294967303"},
      {"a foreign database with a pending log",
       [&] { sql(path, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);", true); },
       "not a save file of this game"},
      {"a foreign database with a journal beside it",
       [&] {
         sql(path, "CREATE TABLE t(x); INSERT INTO t VALUES(1);");
         // These bytes are no journal that SQLite wrote, yet an ordinary open may try to roll such
         // a file back and then delete it. The snapshot shows that it stays.
         std::ofstream(path + "-journal", std::ios::binary) << std::string(512, '\x5a');
       },
       "not a save file of this game"},
      {"a bad value with a journal beside it",
       [&] {
         makeSave();
         // The change comes before the journal is laid down; the other way round, SQLite would
         // meet the journal in this very call.
         sql(path, "UPDATE kv SET value = 4294967303 WHERE key = 'money'");
         std::ofstream(path + "-journal", std::ios::binary) << std::string(512, '\x5a');
       },
       "'money' holds 4294967303"},
      {"cut inside its second page",
       [&] {
         makeSave();
         // One byte more than a page of 4096, so the first page is whole and the second is cut.
         fs::resize_file(path, 4097);
       },
       "damaged save file"},
      {"cut inside its header",
       [&] {
         makeSave();
         // The header of an SQLite file is 100 bytes long, so 60 ends inside it.
         fs::resize_file(path, 60);
       },
       "damaged save file (cut short)"},
      {"no table of keys", [&] { makeSave(); sql(path, "DROP TABLE kv"); }, "table kv missing"},
      {"empty, with a log beside it",
       [&] {
         // Opening the stream creates the file, which stays at zero bytes.
         std::ofstream(path).flush();
         std::ofstream(path + "-wal") << "not empty";
       },
       "empty, with a log"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    clean();
    c.make();
    auto before = folder(dir);
    ASSERT_TRUE(before.count("save.db"));
    // The word "pending" in a case's name turns this check on. Without a filled log the case would
    // only test the plain file again, so keep the word when renaming one.
    if (std::string(c.what).find("pending") != std::string::npos) {
      ASSERT_GT(before["save.db-wal"].size(), 0u);
    }
    auto r = openSqliteStore(path);
    EXPECT_FALSE(r.backing);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    // The maps hold names as well as contents, so a side file that was added or removed fails here
    // too.
    EXPECT_EQ(folder(dir), before) << "the file or a side file was touched";
  }
}

TEST_F(SaveEdges, AGoodSaveWithAPendingLogOpensWithWhatTheLogHolds) {
  makeSave();
  // The 77 is only in the log; the database file itself still says 3000, which is what a reader
  // that ignored the log would return.
  sql(path, "UPDATE kv SET value = 77 WHERE key = 'money'", true);
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  SaveStore store(std::move(r.backing));
  EXPECT_EQ(store.read("money"), 77);
}

TEST_F(SaveEdges, OnlyARegularFileOrALinkToOneIsTaken) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* said;  // nullptr: accepted
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "a FIFO"},
      {"a folder", [&] { fs::create_directory(path); }, "a folder"},
      {"a dangling link", [&] { fs::create_symlink(dir / "nowhere.db", path); }, "a symbolic link to nothing"},
      {"a loop of links",
       [&] {
         // save.db leads to b.db and b.db back to save.db, so following them never ends at a file.
         fs::create_symlink(dir / "b.db", path);
         fs::create_symlink(path, dir / "b.db");
       },
       "a loop of symbolic links"},
      {"a link to a save whose log beside it holds a bad value",
       [&] {
         // The path is pointed at real.db for a moment, so that makeSave and sql work there, and
         // is then set back for the link. The log lies beside real.db and not beside the link, so
         // the link has to be followed to find the bad value.
         std::string real = path;
         path = (dir / "real.db").string();
         makeSave();
         sql(path, "UPDATE kv SET value = 4294967303 WHERE key = 'money'", true);
         path = real;
         fs::create_symlink(dir / "real.db", path);
       },
       "'money' holds 4294967303"},
      {"a link to a save",
       [&] {
         std::string real = path;
         path = (dir / "real.db").string();
         makeSave();
         path = real;
         fs::create_symlink(dir / "real.db", path);
       },
       nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    clean();
    c.make();
    auto before = folder(dir);
    auto r = openSqliteStore(path);  // a FIFO must not block here
    if (!c.said) {
      ASSERT_TRUE(r.backing) << r.error;
      // Reading 3000 shows that the link was followed to the real save. The folder is not compared
      // for an accepted file, since an open store may add side files.
      EXPECT_EQ(SaveStore(std::move(r.backing)).read("money"), 3000);
      continue;
    }
    EXPECT_FALSE(r.backing);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    // This also shows that nothing was created at the missing target of the dangling link.
    EXPECT_EQ(folder(dir), before);
  }
}

TEST_F(SaveEdges, FoldersAreMadeOwnerOnlyAndASaveIsBroughtToOwnerOnly) {
  // With no mask, the modes seen below are those the store asked for, not ones the user's settings
  // narrowed. The mask belongs to the whole process, so it is put back right after.
  mode_t old = ::umask(0);
  std::string deep = (dir / "a" / "b" / "save.db").string();
  {
    auto r = openSqliteStore(deep);
    ASSERT_TRUE(r.backing) << r.error;
  }
  ::umask(old);
  for (auto p : {dir / "a", dir / "a" / "b"}) EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_all) << p;
  EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  makeSave();
  // Leaves a log beside the save, so that the side files are there to have their modes checked as
  // well.
  sql(path, "UPDATE kv SET value = 1 WHERE key = 'money'", true);
  for (auto p : {path, path + "-wal", path + "-shm"})
    if (fs::exists(p)) ::chmod(p.c_str(), 0666);
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  for (auto p : {path, path + "-wal", path + "-shm"}) {
    if (!fs::exists(p)) continue;
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << p;
  }
  // The store is closed first, so that the next open is a fresh one and meets the changed mode.
  r.backing.reset();
  ::chmod(path.c_str(), 0440);  // made read-only by its owner: kept so, only the group loses its bit
  r = openSqliteStore(path);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0400u);
}

// A game killed at any moment while it creates its save leaves no save or a whole one.
TEST_F(SaveEdges, AKillWhileCreatingNeverLeavesAHalfSave) {
  // Kills spread over the time one creation takes in this build (slower under the sanitizers).
  auto t0 = std::chrono::steady_clock::now();
  { auto r = openSqliteStore(path); }
  auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  // Three times the measured time and a little more: a creation of 2000 microseconds gives a
  // window of 6500, so kills fall before, during and after it. The added 500 also keeps the
  // divisor below from being zero.
  uint32_t window = static_cast<uint32_t>(span) * 3 + 500;
  // A fixed seed gives the same delays in every run, though where each kill lands still depends on
  // the machine.
  std::mt19937 rng(99);
  int whole = 0;
  for (int i = 0; i < 120; ++i) {
    clean();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto r = openSqliteStore(path);
      // The child leaves by _exit, so it runs neither the rest of the test nor the fixture's
      // cleanup, which would delete the folder under the parent.
      _exit(r.backing ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % window));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // This has to be asked before the next line, because opening creates the save if there is
    // none.
    bool there = fs::exists(path);
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << "kill " << i << ": " << r.error;
    whole += there;
  }
  EXPECT_GT(whole, 0) << "no kill came after the creation: the test proves nothing";
}

TEST_F(SaveEdges, ASaveGoneUnderARunningGameIsNoticedAndNeverWrittenInto) {
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"deleted", [&] { fs::remove(path); }},
      {"moved away", [&] { fs::rename(path, dir / "elsewhere.db"); }},
      {"replaced by another save",
       [&] {
         fs::rename(path, dir / "elsewhere.db");
         // The newcomer is a working database with its own kv table, so a write that reached it
         // would succeed and show up as a changed file.
         sql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID; "
                   "PRAGMA application_id=1129927473; INSERT INTO kv VALUES('money', 5);");
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    clean();
    std::map<std::string, std::string> after;
    {
      auto r = openSqliteStore(path);
      ASSERT_TRUE(r.backing) << r.error;
      SaveStore store(std::move(r.backing));
      store.write("money", 10);
      ASSERT_TRUE(store.commit());
      c.change();
      after = folder(dir);
      // The log is left out of both snapshots and judged by itself below: it may be gone or empty,
      // but must hold nothing.
      after.erase("save.db-wal");
      store.write("money", 20);
      EXPECT_FALSE(store.commit());
      EXPECT_TRUE(store.lost());
      EXPECT_NE(store.lastError().find("deleted or replaced"), std::string::npos) << store.lastError();
      // The loss is final for this store: a later write does not bring it back, even with a file
      // at the path again.
      store.write("money", 30);
      EXPECT_FALSE(store.commit());
    }
    if (fs::exists(path + "-wal")) {
      EXPECT_EQ(fs::file_size(path + "-wal"), 0u) << "a log left to be replayed";
    }
    // Taken after the store has closed, so anything written while closing would show as well.
    auto now = folder(dir);
    now.erase("save.db-wal");
    if (now.count("elsewhere.db")) {
      // The moved file holds what landed before the move, nothing after.
      auto r = openSqliteStore((dir / "elsewhere.db").string());
      ASSERT_TRUE(r.backing) << r.error;
      EXPECT_EQ(SaveStore(std::move(r.backing)).read("money"), 10);
      // Opening the moved save to read it may have changed it, so it is taken out of both sides
      // before they are compared.
      now.erase("elsewhere.db");
      after.erase("elsewhere.db");
    }
    EXPECT_EQ(now, after) << "the file now at the path was written into";
  }
}

// Holds the save open in another process until told to stop.
struct OtherGame {
  // Stays at -1, or goes back to it, if the other process could not be started or could not open
  // the save; the test checks this before it relies on the file being held.
  pid_t pid = -1;
  // The child waits on this pipe with the save open, until the destructor writes a byte.
  int stop[2] = {-1, -1};
  explicit OtherGame(const std::string& path) {
    // The child reports on this pipe once its open has returned, so the constructor does not end
    // before the save is really held.
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(stop) != 0) return;
    pid = fork();
    if (pid == 0) {
      auto r = openSqliteStore(path);
      char b = r.backing ? 'y' : 'n';
      if (::write(ready[1], &b, 1) != 1) _exit(2);
      if (::read(stop[0], &b, 1) < 0) _exit(2);
      _exit(0);
    }
    char b = 0;
    if (::read(ready[0], &b, 1) != 1 || b != 'y') pid = -1;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~OtherGame() {
    if (::write(stop[1], "x", 1) != 1) {}
    // Waiting for the child to end means the save is free again by the time the destructor
    // returns, and the test moves it aside right after that.
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    ::close(stop[0]);
    ::close(stop[1]);
  }
};

TEST_F(SaveEdges, AFileInUseByAnotherGameIsNeitherOpenedNorMovedAside) {
  makeSave();
  {
    OtherGame other(path);
    ASSERT_GT(other.pid, 0);
    auto before = folder(dir);
    auto r = openSqliteStore(path);
    EXPECT_FALSE(r.backing);
    EXPECT_NE(r.error.find("in use by another running game"), std::string::npos) << r.error;
    std::string moved = moveAside(path);
    // moveAside returns either the new path or a text that starts with "error: ", so the start of
    // the string tells which.
    EXPECT_EQ(moved.rfind("error: ", 0), 0u) << moved;
    EXPECT_NE(moved.find("in use"), std::string::npos) << moved;
    EXPECT_EQ(folder(dir), before);
  }
  // The other process has ended with the block above, so the same call now goes through.
  std::string moved = moveAside(path);
  EXPECT_NE(moved.rfind("error: ", 0), 0u) << moved;
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(SaveEdges, MovingAsideTakesThePendingLogAlong) {
  makeSave();
  sql(path, "UPDATE kv SET value = 9 WHERE key = 'money'", true);
  ASSERT_TRUE(fs::exists(path + "-wal"));
  std::string moved = moveAside(path);
  ASSERT_NE(moved.rfind("error: ", 0), 0u) << moved;
  // SQLite looks for a log under the database's name plus "-wal", so both have to be renamed
  // together, or the 9 that is only in the log would be lost.
  EXPECT_TRUE(fs::exists(moved + "-wal"));
  EXPECT_FALSE(fs::exists(path + "-wal")) << "a log left behind would be replayed into the new save";
  auto r = openSqliteStore(moved);
  ASSERT_TRUE(r.backing) << r.error;
  EXPECT_EQ(SaveStore(std::move(r.backing)).read("money"), 9);
}

// Run by an unprivileged user (root writes anything): the game plays on a read-only save,
// every commit fails and says why, and once its owner makes it writable the commit lands.
TEST_F(SaveEdges, AReadOnlySaveIsPlayedAndSavedOnceWritableAgain) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play as another user";
  const uid_t user = 65534;  // nobody
  makeSave();
  // The folder changes owner too, because SQLite creates its side files beside the save.
  ASSERT_EQ(::chown(dir.c_str(), user, user), 0);
  ASSERT_EQ(::chown(path.c_str(), user, user), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
  std::string before = bytes(path);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first: once the process has given up root it may no longer change it.
    if (::setgid(user) != 0 || ::setuid(user) != 0) _exit(10);
    auto r = openSqliteStore(path);
    // A failed gtest check in the child would not reach the parent, so each step has its own exit
    // code, which the parent explains below.
    if (!r.backing) _exit(11);
    SaveStore store(std::move(r.backing));
    if (store.read("money") != 3000) _exit(12);
    store.write("money", 5);
    if (store.commit()) _exit(13);
    // A read-only save is not a lost one: lost() has to stay false, since the same store is to
    // save again later.
    if (store.lastError().find("read-only") == std::string::npos || store.lost()) _exit(14);
    if (bytes(path) != before) _exit(15);
    ::chmod(path.c_str(), 0600);
    // Nothing is written again before this commit, so the 5 from the failed one must still have
    // been waiting.
    if (!store.commit()) _exit(16);
    _exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code to read, so this is settled first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setuid, 11 refused, 12 values, 13 a commit landed, 14 the reason, "
                                       "15 the file changed, 16 not saved once writable";
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  EXPECT_EQ(SaveStore(std::move(r.backing)).read("money"), 5);
}

}  // namespace
}  // namespace cy
