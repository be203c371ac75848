// The store: reads from memory, one commit per frame that wrote, and the save file's rules.
#include "platform/store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sqlite/sqlite_store.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

// Stands in for the database and keeps each accepted batch, so a test can count commits and see
// what was in them. failNext refuses a single commit and then clears itself; the refused batch is
// not recorded.
struct CountingBacking : StoreBacking {
  std::vector<KeyValues> commits;
  bool failNext = false;
  KeyValues loadAll() override { return {{"money", 7}}; }
  bool commit(const KeyValues& c) override {
    if (failNext) {
      failNext = false;
      return false;
    }
    commits.push_back(c);
    return true;
  }
};

TEST(SaveStore, CommitsOnceForAFrameThatWroteAndNeverForOneThatDidNot) {
  auto backing = std::make_unique<CountingBacking>();
  // The store takes ownership on the next line, so this raw pointer has to be taken first and is
  // good only while the store lives.
  auto* b = backing.get();
  SaveStore store(std::move(backing));
  EXPECT_EQ(store.read("money"), 7);
  // Reading an absent key gives 0 but does not create it, so only hasKey tells it from a stored 0.
  EXPECT_EQ(store.read("absent"), 0);
  EXPECT_FALSE(store.hasKey("absent"));
  store.commit();
  EXPECT_TRUE(b->commits.empty());

  // Two writes to one key in a frame leave a single entry in the batch, with the last value, 9.
  store.write("money", 8);
  store.write("money", 9);
  store.write("power", 0);  // a new key is written even with value 0
  store.commit();
  ASSERT_EQ(b->commits.size(), 1u);
  EXPECT_EQ(b->commits[0], (KeyValues{{"money", 9}, {"power", 0}}));
  EXPECT_TRUE(store.hasKey("power"));

  store.write("money", 9);  // the same value: nothing to write
  store.commit();
  EXPECT_EQ(b->commits.size(), 1u);
}

TEST(SaveStore, AFailedCommitIsRetried) {
  auto backing = std::make_unique<CountingBacking>();
  auto* b = backing.get();
  SaveStore store(std::move(backing));
  store.write("time", 3);
  b->failNext = true;
  store.commit();
  EXPECT_TRUE(store.hasPending());
  EXPECT_EQ(store.read("time"), 3);
  // Nothing is written in between: the value still pending from the refused commit is what goes
  // out now.
  store.commit();
  EXPECT_FALSE(store.hasPending());
  ASSERT_EQ(b->commits.size(), 1u);
  EXPECT_EQ(b->commits[0], (KeyValues{{"time", 3}}));
}

struct SaveFile : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cy-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    path = (dir / "sub" / "save.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string bytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(SaveFile, CreatedOwnerOnlyAndSurvivesReopening) {
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    store.write("money", -200);
    store.write("time", 96);
    store.commit();
  }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
  // the owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  SaveStore store(std::move(r.backing));
  EXPECT_EQ(store.read("money"), -200);
  EXPECT_EQ(store.read("time"), 96);
  EXPECT_EQ(store.size(), 2u);
}

// The hints told once live beside the keys: they survive reopening, the save is still taken
// as the game's, and no key is added for them.
TEST_F(SaveFile, HintsToldSurviveReopeningAndAreNoKeys) {
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    store.write("time", 1);
    store.tell("hint.eat");
    store.tell("hint.eat");
    EXPECT_TRUE(store.told("hint.eat"));
    EXPECT_TRUE(store.commit());
    store.tell("hint.mood");  // a frame that told but wrote no key
    EXPECT_TRUE(store.commit());
  }
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  SaveStore store(std::move(r.backing));
  EXPECT_TRUE(store.told("hint.eat"));
  // Told after the last key was written, so only a commit that also counts hints as something to
  // save can have kept it.
  EXPECT_TRUE(store.told("hint.mood"));
  EXPECT_FALSE(store.told("hint.money"));
  EXPECT_EQ(store.snapshot(), (std::map<std::string, int32_t>{{"time", 1}}));
}

// Values beside the keys (a turn's starting stats, the endings reached) survive reopening,
// change in place, and are no keys.
TEST_F(SaveFile, SideValuesSurviveReopeningAndAreNoKeys) {
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    store.setSide("turn.money", 3000);
    store.setSide("ending.7", INT32_MIN);
    EXPECT_TRUE(store.commit());  // a frame that wrote no key
    store.write("time", 2);
    store.setSide("turn.money", -5);
    EXPECT_TRUE(store.commit());
  }
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    EXPECT_EQ(store.side("turn.money"), -5);
    EXPECT_EQ(store.side("ending.7"), INT32_MIN);
    EXPECT_TRUE(store.hasSide("ending.7"));
    EXPECT_FALSE(store.hasSide("ending.8"));
    EXPECT_EQ(store.side("ending.8"), 0);
    EXPECT_EQ(store.snapshot(), (std::map<std::string, int32_t>{{"time", 2}}));
  }
  // They are sealed with the keys: one changed by another program makes a refused save.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE side SET value = 9 WHERE name = 'turn.money'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto changed = openSqliteStore(path);
  EXPECT_FALSE(changed.backing);
  EXPECT_NE(changed.error.find("do not match its seal"), std::string::npos) << changed.error;
}

// Covers a file that is no database and a valid SQLite database with another program's table. Both
// must be refused with a one-line error that names the path, and their bytes must stay the same.
TEST_F(SaveFile, ForeignFilesAreRefusedUntouched) {
  fs::create_directories(dir / "sub");
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"text file", [&] { std::ofstream(path) << "hello, not a database\n"; }},
      {"other database",
       [&] {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    c.make();
    std::string before = bytes(path);
    auto r = openSqliteStore(path);
    EXPECT_FALSE(r.backing);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    EXPECT_EQ(bytes(path), before);
    // SQLite puts a write-ahead log beside a database under this name; finding one would mean the
    // refused open had already begun to change things.
    EXPECT_FALSE(fs::exists(path + "-wal"));
  }
}

// A commit the disk refuses (here a file-size limit, as a small disk gives) fails and says why,
// without the limit's signal ending the game; the file keeps its last good state, and the
// commit lands once there is room again.
TEST_F(SaveFile, ARefusedCommitKeepsTheLastGoodStateAndSaysWhy) {
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    store.write("money", 100);
    ASSERT_TRUE(store.commit());
  }
  for (bool roomAgain : {false, true}) {
    SCOPED_TRACE(roomAgain ? "room again" : "killed while refused");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto r = openSqliteStore(path);
      if (!r.backing) _exit(10);
      SaveStore store(std::move(r.backing));
      const std::string before = bytes(path);
      struct rlimit room {};
      ::getrlimit(RLIMIT_FSIZE, &room);
      struct rlimit tight = room;
      tight.rlim_cur = 8192;  // less than one commit's log
      ::setrlimit(RLIMIT_FSIZE, &tight);
      store.write("money", 5);
      store.write("time", 2);
      if (store.commit() || !store.failing()) _exit(11);
      if (store.lastError().find("the file-size limit of 8192 bytes") == std::string::npos) _exit(12);
      if (store.reasonForPlayer() != "存储空间已满") _exit(13);
      if (store.read("money") != 5) _exit(14);  // the game plays on with its own values
      if (store.commit()) _exit(15);            // retried, and refused again
      if (bytes(path) != before) _exit(16);
      if (!roomAgain) _exit(0);
      ::setrlimit(RLIMIT_FSIZE, &room);
      _exit(store.commit() ? 0 : 17);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 refused, 11 a commit landed, 12 13 the reason, 14 the value, "
                                         "15 landed on retry, 16 the file changed, 17 not saved with room";
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    EXPECT_EQ(store.read("money"), roomAgain ? 5 : 100);
    EXPECT_EQ(store.hasKey("time"), roomAgain);
  }
}

TEST_F(SaveFile, ASecondGameOnTheSameFileIsRefused) {
  auto first = openSqliteStore(path);
  ASSERT_TRUE(first.backing);
  // The first result still owns its backing here, so the file is held even against the same
  // process.
  auto second = openSqliteStore(path);
  EXPECT_FALSE(second.backing);
  EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;
}

TEST_F(SaveFile, MoveAsideKeepsTheOldFileBesideIt) {
  {
    auto r = openSqliteStore(path);
    SaveStore store(std::move(r.backing));
    store.write("time", 5);
    store.commit();
  }
  std::string moved = moveAside(path);
  // moveAside returns either the new path or a message that starts with "error"; rfind from
  // position 0 matches only at the start, so a path with that word further on still passes.
  ASSERT_NE(moved.rfind("error", 0), 0u) << moved;
  EXPECT_TRUE(fs::exists(moved));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(fs::path(moved).parent_path(), fs::path(path).parent_path());
  // With the old file out of the way, the same path opens as a new, empty save.
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing);
  SaveStore fresh(std::move(r.backing));
  EXPECT_EQ(fresh.size(), 0u);
}

}  // namespace
}  // namespace cy
