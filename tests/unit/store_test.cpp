// The store: reads from memory, one commit per frame that wrote, and the save file's rules.
#include "platform/store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sqlite/sqlite_store.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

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
  auto* b = backing.get();
  SaveStore store(std::move(backing));
  EXPECT_EQ(store.read("money"), 7);
  EXPECT_EQ(store.read("absent"), 0);
  EXPECT_FALSE(store.hasKey("absent"));
  store.commit();
  EXPECT_TRUE(b->commits.empty());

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
    EXPECT_FALSE(fs::exists(path + "-wal"));
  }
}

TEST_F(SaveFile, ARefusedCommitKeepsTheLastGoodStateAndSaysWhy) {
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    store.write("money", 100);
    ASSERT_TRUE(store.commit());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TRIGGER no BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    store.write("money", 5);
    store.write("time", 2);
    EXPECT_FALSE(store.commit());
    EXPECT_TRUE(store.failing());
    EXPECT_EQ(store.lastError(), "refused");
    EXPECT_EQ(store.read("money"), 5) << "the game plays on with its own values";
    EXPECT_FALSE(store.commit()) << "retried, and refused again";
  }
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  SaveStore store(std::move(r.backing));
  EXPECT_EQ(store.read("money"), 100);
  EXPECT_FALSE(store.hasKey("time"));
}

TEST_F(SaveFile, ASecondGameOnTheSameFileIsRefused) {
  auto first = openSqliteStore(path);
  ASSERT_TRUE(first.backing);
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
  ASSERT_NE(moved.rfind("error", 0), 0u) << moved;
  EXPECT_TRUE(fs::exists(moved));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(fs::path(moved).parent_path(), fs::path(path).parent_path());
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing);
  SaveStore fresh(std::move(r.backing));
  EXPECT_EQ(fresh.size(), 0u);
}

}  // namespace
}  // namespace cy
