// The save file's edges: what is refused (and left byte for byte as it was), how a file is
// created, whose it is, and what happens when it goes away under a running game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "child.hpp"
#include "platform/sqlite/sqlite_store.hpp"
#include "platform/store.hpp"
#include "save_fixture.hpp"

namespace cy {
namespace {
using namespace savetest;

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
         std::ofstream(path + "-journal", std::ios::binary) << std::string(512, '\x5a');
       },
       "not a save file of this game"},
      {"a bad value with a journal beside it",
       [&] {
         makeSave();
         sql(path, "UPDATE kv SET value = 4294967303 WHERE key = 'money'");
         std::ofstream(path + "-journal", std::ios::binary) << std::string(512, '\x5a');
       },
       "'money' holds 4294967303"},
      {"cut inside its second page",
       [&] {
         makeSave();
         fs::resize_file(path, 4097);
       },
       "damaged save file"},
      {"cut inside its header",
       [&] {
         makeSave();
         fs::resize_file(path, 60);
       },
       "damaged save file (cut short)"},
      {"no table of keys", [&] { makeSave(); sql(path, "DROP TABLE kv"); }, "table kv missing"},
      {"a page's free space damaged (SQLite reports it on two lines)",
       [&] {
         makeSave();
         std::string b = bytes(path);
         b[4096 + 5] ^= 0x40;
         put(path, b);
       },
       "damaged save file (Page 2: free space corruption)"},
      {"larger than any save",
       [&] {
         makeSave();
         fs::resize_file(path, 3 << 20);
       },
       "larger than the 1 MiB a save of this game may hold"},
      {"empty, with a log beside it",
       [&] {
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
    if (std::string(c.what).find("pending") != std::string::npos) {
      ASSERT_GT(before["save.db-wal"].size(), 0u);
    }
    auto r = openSqliteStore(path);
    EXPECT_FALSE(r.backing);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("***"), std::string::npos) << r.error;
    EXPECT_EQ(folder(dir), before) << "the file or a side file was touched";
  }
}

TEST_F(SaveEdges, AGoodSaveWithAPendingLogOpensWithWhatTheLogHolds) {
  makeSave();
  killedAfter(path, {{"money", 77}});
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
  killedAfter(path, {{"money", 1}});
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
  killedAfter(path, {{"money", 9}});
  ASSERT_TRUE(fs::exists(path + "-wal"));
  std::string moved = moveAside(path);
  ASSERT_NE(moved.rfind("error: ", 0), 0u) << moved;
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

// The open in a child that cannot hang the test: what it said.
std::string refusalOf(const std::string& path) {
  return testchild::saidByAChild([&] {
    auto r = openSqliteStore(path);
    return r.backing ? std::string("accepted") : r.error;
  });
}

// Beside a save, or where a new one would be made, a side file that is not a regular file is
// refused by its name, at once: a FIFO hung the start, a link gave only "unable to open
// database file".
TEST_F(SaveEdges, ASideFileThatIsNoRegularFileIsRefusedByName) {
  auto fifo = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
  auto link = [&](const std::string& p) { fs::create_symlink(dir / "elsewhere", p); };
  struct Case {
    const char* side;
    std::function<void(const std::string&)> make;
    const char* said;
    bool save = true;
  } cases[] = {
      {"-journal", fifo, "is a FIFO"},
      {"-wal", fifo, "is a FIFO"},
      {"-shm", fifo, "is a FIFO"},
      {"-wal", fifo, "is a FIFO", false},
      {"-wal", link, "is a symbolic link to nothing"},
      {"-journal", link, "is a symbolic link to nothing"},
      {"-wal",
       [&](const std::string& p) {
         put(dir / "elsewhere", "");
         link(p);
       },
       "is a symbolic link,"},
      {"-wal", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " " + c.said + (c.save ? "" : ", no save yet"));
    clean();
    if (c.save) makeSave();
    c.make(path + c.side);
    auto before = folder(dir);
    std::string said = refusalOf(path);
    EXPECT_NE(said.find("save file " + path + ": its "), std::string::npos) << said;
    EXPECT_NE(said.find(path + c.side + " " + c.said), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    EXPECT_EQ(folder(dir), before);
  }
}

// A save holds the game's tables as the game makes them, in a format the game writes, and
// nothing else; anything more was opened before and then failed every save, or wiped keys.
TEST_F(SaveEdges, ASaveIsTheGamesTablesAndNothingElse) {
  auto header = [&](int at, char value) {
    std::string b = bytes(path);
    b[static_cast<size_t>(at)] = value;
    put(path, b);
  };
  struct Case {
    const char* what;
    std::function<void()> edit;
    const char* said;
  } cases[] = {
      {"written only by a newer SQLite", [&] { header(18, 3); }, "cannot write (header byte 18 is 3"},
      {"read only by a newer SQLite", [&] { header(19, 3); }, "cannot read (header byte 19 is 3"},
      {"kv a view", [&] { sql(path, "ALTER TABLE kv RENAME TO rows; CREATE VIEW kv AS SELECT * FROM rows"); },
       "it holds a view \"kv\""},
      {"kv with one more column",
       [&] {
         sql(path,
             "CREATE TABLE kv2(key TEXT PRIMARY KEY, value INTEGER NOT NULL, more INTEGER NOT NULL DEFAULT "
             "0) "
             "WITHOUT ROWID; INSERT INTO kv2(key, value) SELECT key, value FROM kv; DROP TABLE kv; "
             "ALTER TABLE kv2 RENAME TO kv");
       },
       "its table kv is not made as the game makes it"},
      {"a trigger that refuses every save",
       [&] { sql(path, "CREATE TRIGGER no BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END"); },
       "it holds a trigger \"no\""},
      {"a trigger that wipes the other keys",
       [&] {
         sql(path, "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv WHERE key <> NEW.key; END");
       },
       "it holds a trigger \"wipe\""},
      {"an index", [&] { sql(path, "CREATE INDEX byvalue ON kv(value)"); }, "it holds an index \"byvalue\""},
      {"another table", [&] { sql(path, "CREATE TABLE notes(x)"); }, "it holds a table \"notes\""},
      {"text in UTF-16",
       [&] {
         fs::remove(path);
         sql(path,
             "PRAGMA encoding='UTF-16le'; CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) "
             "WITHOUT ROWID; PRAGMA application_id=1129927473;");
       },
       "its text is not in UTF-8"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    clean();
    makeSave();
    c.edit();
    auto before = folder(dir);
    auto r = openSqliteStore(path);
    EXPECT_FALSE(r.backing);
    EXPECT_NE(r.error.find("save file " + path + ": "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    EXPECT_EQ(folder(dir), before);
  }
}

// SQLite's integrity check passes a byte that changes a value or a key's name; the save's seal,
// the check of its values beside them, does not: a single-bit flip of a save is refused or
// changes nothing the game reads. One bit of every byte that is not 0 and of every 16th byte
// is flipped; CY_FLIP_BITS=N flips N bits of every byte (8: every bit of the file).
TEST_F(SaveEdges, EveryBitFlipIsRefusedOrChangesNothing) {
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    for (int i = 0; i < 46; ++i) store.write("key" + std::to_string(i), i * 37 - 400);
    store.tell("hint.eat");
    store.tell("hint.money");
    ASSERT_TRUE(store.commit());
  }
  const std::string good = bytes(path);
  KeyValues values;
  std::vector<std::string> told;
  {
    auto r = openSqliteStore(path);
    values = r.backing->loadAll();
    told = r.backing->loadTold();
  }
  const std::string kept = bytes(path);  // with the stamp its last open moved on
  const char* env = std::getenv("CY_FLIP_BITS");
  const int bits = env ? std::clamp(std::atoi(env), 1, 8) : 1;
  int refused = 0, same = 0, changed = 0;
  for (size_t at = 0; at < kept.size(); ++at) {
    if (!env && kept[at] == 0 && at % 16 != 0) continue;  // most of a page is unused, zero
    for (int b = 0; b < bits; ++b) {
      std::string flipped = kept;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << ((static_cast<int>(at) + b) % 8)));
      clean();
      put(path, flipped);
      auto r = openSqliteStore(path);
      if (!r.backing) {
        ++refused;
        continue;
      }
      if (r.backing->loadAll() == values && r.backing->loadTold() == told) {
        ++same;
        continue;
      }
      ++changed;
      ADD_FAILURE() << "byte " << at << " bit " << (at + static_cast<size_t>(b)) % 8
                    << " was taken with other values";
    }
  }
  EXPECT_EQ(changed, 0);
  EXPECT_NE(good, kept);
  RecordProperty("flips", refused + same + changed);
  RecordProperty("refused", refused);
  RecordProperty("same", same);
  RecordProperty("changed", changed);
}

// Of two games started at the same instant on one save, exactly one plays, every time.
TEST_F(SaveEdges, OfTwoGamesStartedTogetherExactlyOnePlays) {
  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "an existing save" : "no save yet");
    clean();
    if (existing) makeSave();
    int both = 0, neither = 0;
    for (int round = 0; round < 100; ++round) {
      if (!existing) clean();
      int go[2], said[2], stop[2];
      ASSERT_EQ(::pipe(go), 0);
      ASSERT_EQ(::pipe(said), 0);
      ASSERT_EQ(::pipe(stop), 0);
      pid_t pids[2];
      for (pid_t& pid : pids) {
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
          char b;
          ::close(go[1]);
          ::close(stop[1]);
          if (::read(go[0], &b, 1) < 0) _exit(2);  // both start when the test closes the pipe
          auto r = openSqliteStore(path);
          b = r.backing ? 'y' : 'n';
          if (::write(said[1], &b, 1) != 1) _exit(2);
          if (::read(stop[0], &b, 1) < 0) _exit(2);  // playing on, until the test has heard both
          _exit(0);
        }
      }
      ::close(go[0]);
      ::close(go[1]);
      ::close(said[1]);
      char answers[2] = {};
      ASSERT_EQ(::read(said[0], answers, 1), 1);
      ASSERT_EQ(::read(said[0], answers + 1, 1), 1);
      ::close(stop[1]);
      for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
      ::close(said[0]);
      ::close(stop[0]);
      int played = (answers[0] == 'y') + (answers[1] == 'y');
      both += played == 2;
      neither += played == 0;
    }
    EXPECT_EQ(both, 0);
    EXPECT_EQ(neither, 0) << "both were refused";
  }
}

// What a start killed on the way left beside the save or in the temporary folder is cleaned up
// at a later start, by the game's own names only, and only once it has lain untouched a while
// (an earlier version of the game may be making it right now).
TEST_F(SaveEdges, WhatAnEarlierStartLeftIsCleanedUpAndNothingElse) {
  const fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  const char* old = std::getenv("TMPDIR");
  const std::string oldTmp = old ? old : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  makeSave();
  const std::vector<fs::path> leftovers = {
      dir / "save.db.new-Ab12Cd", dir / "save.db.new-Ab12Cd-journal", dir / "save.db.new-Zz99Yy-journal",
      tmp / "campus-years-check-Qw12Er" / "save.db", tmp / "campus-years-check-Qw12Er" / "save.db-wal"};
  std::vector<fs::path> others = {dir / "save.db.new-toolong7",
                                  dir / "save.db.new-Ab12C",
                                  dir / "other.db.new-Ab12Cd",
                                  dir / "save.db.new-Hh12Gg",
                                  tmp / "campus-years-check-Xy12Zz" / "notes.txt",
                                  tmp / "campus-years-check-Xy12Zz" / "save.db",
                                  tmp / "campus-years-check" / "save.db",
                                  dir / "save.db.new-Ff12Ee",  // fresh: being made, unlocked
                                  tmp / "campus-years-check-Ff12Ee" / "save.db"};
  if (::geteuid() == 0) others.push_back(tmp / "campus-years-check-Lk12Jh" / "save.db");
  for (auto& p : leftovers) {
    fs::create_directories(p.parent_path());
    put(p, "left");
  }
  for (auto& p : others) {
    fs::create_directories(p.parent_path());
    put(p, "not a leftover");
  }
  // All an hour old but the fresh ones.
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (auto& p : leftovers) fs::last_write_time(p, hourAgo), fs::last_write_time(p.parent_path(), hourAgo);
  for (auto& p : others)
    if (p.string().find("Ff12Ee") == std::string::npos)
      fs::last_write_time(p, hourAgo), fs::last_write_time(p.parent_path(), hourAgo);
  fs::last_write_time(dir, fs::file_time_type::clock::now());
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((tmp / "campus-years-check-Lk12Jh").c_str(), 65534, 65534), 0);
  }
  int making = ::open((dir / "save.db.new-Hh12Gg").c_str(), O_RDONLY);  // a start making its save now
  ASSERT_EQ(::flock(making, LOCK_EX), 0);
  auto r = openSqliteStore(path);
  ::close(making);
  if (old)
    ::setenv("TMPDIR", oldTmp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_TRUE(r.backing) << r.error;
  for (auto& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_FALSE(fs::exists(tmp / "campus-years-check-Qw12Er"));
  for (auto& p : others) EXPECT_EQ(bytes(p), "not a leftover") << p;
}

// The owner's read-only bit is the game's own rule for every user, root included: the game
// plays on, every commit fails and says so, nothing is written, and once writable it lands.
TEST_F(SaveEdges, TheOwnersReadOnlyBitHoldsForEveryUser) {
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "read-only at the start" : "made read-only while playing");
    clean();
    makeSave();
    if (atStart) ::chmod(path.c_str(), 0400);
    {
      auto r = openSqliteStore(path);
      ASSERT_TRUE(r.backing) << r.error;
      SaveStore store(std::move(r.backing));
      if (!atStart) {
        store.write("money", 1);
        ASSERT_TRUE(store.commit());
        ::chmod(path.c_str(), 0400);
      }
      const auto before = folder(dir);
      store.write("money", 5);
      EXPECT_FALSE(store.commit());
      EXPECT_NE(store.lastError().find("is read-only (mode 0400)"), std::string::npos) << store.lastError();
      EXPECT_FALSE(store.lost());
      EXPECT_EQ(store.reasonForPlayer(), "存档文件是只读的");
      EXPECT_EQ(folder(dir), before) << "written into a read-only save";
      ::chmod(path.c_str(), 0600);
      EXPECT_TRUE(store.commit());
    }
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    EXPECT_EQ(SaveStore(std::move(r.backing)).read("money"), 5);
  }
}

// A save on a file system mounted read-only says that, not the file's mode.
TEST_F(SaveEdges, ASaveOnAReadOnlyFileSystemSaysSo) {
  const fs::path at = dir / "disk";
  inPrivateMount(at, "size=1m", [&] {
    const std::string save = (at / "save.db").string();
    {
      auto r = openSqliteStore(save);
      if (!r.backing) return 10;
      SaveStore store(std::move(r.backing));
      store.write("money", 3);
      if (!store.commit()) return 11;
    }
    if (::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
    auto r = openSqliteStore(save);
    if (!r.backing) return 12;
    SaveStore store(std::move(r.backing));
    if (store.read("money") != 3) return 13;
    store.write("money", 4);
    if (store.commit()) return 14;
    return store.lastError() == "the save file " + save + " is on a read-only file system" ? 0 : 15;
  });
}

}  // namespace
}  // namespace cy
