// The log beside a save: replayed when it continues the file, set aside (kept whole, under a
// name of its own, and said) when it does not: a backup or another save put in the file's
// place keeps its own values. A save copied over, or cut short, while the game plays is noticed
// at the next commit and kept as it was put there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "save_fixture.hpp"

namespace cy {
namespace {
using namespace savetest;

// The side files set aside, by the name they had, with their bytes.
std::map<std::string, std::string> setAside(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (auto& [name, content] : folder(dir)) {
    size_t at = name.find(".aside");
    if (at != std::string::npos && at + 6 == name.size())
      out[name.substr(0, name.find('.', name.find('-')))] = content;
  }
  return out;
}

TEST_F(SaveEdges, ALogIsReplayedOnlyIntoTheFileItContinues) {
  const std::string other = (dir / "other.db").string(), backup = (dir / "backup.db").string();
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* values;  // of the save once opened
    const char* aside;   // the side file set aside, with what the note says of it; nullptr: none
  } cases[] = {
      {"its own log, after a kill",
       [&] {
         makeSave();
         killedAfter(path, {{"money", 4000}, {"time", 3}});
       },
       "money=4000 time=3", nullptr},
      {"an older copy put back over the save after a kill",
       [&] {
         makeSave();
         fs::copy_file(path, backup);
         killedAfter(path, {{"money", 4000}});
         fs::copy_file(backup, path, fs::copy_options::overwrite_existing);
       },
       "money=3000", "save.db-wal|does not continue it"},
      {"another save's log",
       [&] {
         makeSave();
         fs::rename(path, other);
         makeSave();
         killedAfter(path, {{"money", 2}});
         fs::rename(path + "-wal", other + "-wal");
         fs::rename(other, path);
         fs::rename(other + "-wal", path + "-wal");
       },
       "money=3000", "save.db-wal|does not continue it"},
      {"an earlier version's log beside a save of this version",
       [&] {
         earlierVersionSave(other,
                            "CREATE TABLE told(name TEXT PRIMARY KEY) WITHOUT ROWID; "
                            "UPDATE kv SET value = 1 WHERE key = 'money'",
                            true);
         makeSave();
         fs::rename(other + "-wal", path + "-wal");
       },
       "money=3000", "save.db-wal|does not continue it"},
      {"bytes that are no log",
       [&] {
         makeSave();
         put(path + "-wal", std::string(5000, '\x37'));
       },
       "money=3000", "save.db-wal|not a log SQLite reads"},
      {"a rollback journal",
       [&] {
         makeSave();
         sql(other,
             "PRAGMA journal_mode=PERSIST; CREATE TABLE t(x); INSERT INTO t VALUES(1); UPDATE t SET x = 2;");
         fs::rename(other + "-journal", path + "-journal");
       },
       "money=3000", "save.db-journal|rollback journal"},
      {"an earlier version's save with its own log",
       [&] { earlierVersionSave(path, "UPDATE kv SET value = 1 WHERE key = 'money'", true); },
       "money=1 time=7", nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    clean();
    c.make();
    const auto before = folder(dir);
    std::string side;
    for (const char* s : {"-wal", "-journal"})
      if (before.count(std::string("save.db") + s) && !before.at(std::string("save.db") + s).empty())
        side = std::string("save.db") + s;
    ASSERT_FALSE(side.empty()) << "no log beside the save";
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    std::string got;
    for (auto& [k, v] : SaveStore(std::move(r.backing)).snapshot())
      if (k == "money" || k == "time") got += (got.empty() ? "" : " ") + k + "=" + std::to_string(v);
    EXPECT_EQ(got, c.values);
    auto kept = setAside(dir);
    if (!c.aside) {
      EXPECT_EQ(r.note, "");
      EXPECT_TRUE(kept.empty());
      continue;
    }
    std::string name(c.aside, std::strchr(c.aside, '|')), said(std::strchr(c.aside, '|') + 1);
    EXPECT_EQ(side, name);
    if (kept.count(name) != 1) {
      ADD_FAILURE() << "not set aside";
      continue;
    }
    EXPECT_EQ(kept[name], before.at(name)) << "the log set aside is not whole";
    EXPECT_EQ(r.note.find('\n'), std::string::npos);
    EXPECT_NE(r.note.find(path + "-" + name.substr(8)), std::string::npos) << r.note;
    EXPECT_NE(r.note.find(said), std::string::npos) << r.note;
    EXPECT_NE(r.note.find(".aside"), std::string::npos) << r.note;
    // Once set aside it stays so, and the save opens as it is.
    auto again = openSqliteStore(path);
    ASSERT_TRUE(again.backing) << again.error;
    EXPECT_EQ(again.note, "");
    EXPECT_EQ(setAside(dir), kept);
  }
}

// Three saves, each played over four starts and killed in each: every log goes into its own file
// and into no other one, neither the backups taken before each start nor the other files.
TEST_F(SaveEdges, EveryLogIsReplayedIntoItsOwnFileAndIntoNoOther) {
  struct Killed {
    std::string file, log, values;
  };
  std::vector<Killed> killed;
  std::vector<std::string> backups;
  for (int s = 0; s < 3; ++s) {
    clean();
    {
      auto r = openSqliteStore(path);
      ASSERT_TRUE(r.backing) << r.error;
      SaveStore store(std::move(r.backing));
      store.write("money", s * 1000);
      ASSERT_TRUE(store.commit());
    }
    for (int k = 0; k < 4; ++k) {
      backups.push_back(bytes(path));
      int32_t money = s * 1000 + k * 10 + 1;
      killedAfter(path, {{"money", money}, {"time", k}});
      killed.push_back({bytes(path), bytes(path + "-wal"),
                        "money=" + std::to_string(money) + " time=" + std::to_string(k) + " "});
      values(path);  // the next start replays it
    }
  }
  // The values of a file alone, and with a log beside it.
  auto opened = [&](const std::string& file, const std::string* log) {
    clean();
    put(path, file);
    if (log) put(path + "-wal", *log);
    return values(path);
  };
  int applied = 0, replayed = 0, trials = 0;
  for (auto& own : killed) {
    applied += opened(own.file, &own.log) == own.values;
    std::vector<std::string> others = backups;
    for (auto& k : killed)
      if (&k != &own) others.push_back(k.file);
    for (auto& file : others) {
      ++trials;
      replayed += opened(file, &own.log) != opened(file, nullptr);
    }
  }
  EXPECT_EQ(applied, static_cast<int>(killed.size()));
  EXPECT_EQ(replayed, 0) << "of " << trials;
  RecordProperty("own_applied", applied);
  RecordProperty("foreign", trials);
  RecordProperty("foreign_replayed", replayed);
}

// A log is checked from memory: without a temporary folder to copy the file into, too.
TEST_F(SaveEdges, APendingLogIsCheckedWithoutATemporaryFolder) {
  makeSave();
  killedAfter(path, {{"money", 77}});
  const char* old = std::getenv("TMPDIR");
  std::string kept = old ? old : "";
  ::setenv("TMPDIR", (dir / "no-such-folder").c_str(), 1);
  auto r = openSqliteStore(path);
  if (old)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_TRUE(r.backing) << r.error;
  EXPECT_EQ(SaveStore(std::move(r.backing)).read("money"), 77);
}

TEST_F(SaveEdges, ASaveCopiedOverOrCutShortWhileTheGamePlaysIsKeptAsPutThere) {
  const std::string backup = (dir / "backup.db").string();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool aSave;  // what is put there opens as the backup does
    bool quits;  // the game quits before it commits again
  } cases[] = {
      {"an older copy put over it", [&] { put(path, bytes(backup)); }, true, false},
      {"an older copy put over it, then the game quits", [&] { put(path, bytes(backup)); }, true, true},
      {"cut to nothing", [&] { fs::resize_file(path, 0); }, false, false},
      {"cut in half", [&] { fs::resize_file(path, fs::file_size(path) / 2); }, false, false},
      {"cut in half, then the game quits", [&] { fs::resize_file(path, fs::file_size(path) / 2); }, false,
       true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    clean();
    makeSave();
    fs::copy_file(path, backup);
    std::string there;
    {
      auto r = openSqliteStore(path);
      ASSERT_TRUE(r.backing) << r.error;
      SaveStore store(std::move(r.backing));
      store.write("money", 10);
      ASSERT_TRUE(store.commit());
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      c.change();
      struct stat now {};
      ASSERT_EQ(::stat(path.c_str(), &now), 0);
      ASSERT_EQ(now.st_ino, st.st_ino) << "the same file, other bytes";
      there = bytes(path);
      if (!c.quits) {  // else the store is closed now, which would copy its log in
        store.write("money", 20);
        EXPECT_FALSE(store.commit());
        EXPECT_TRUE(store.lost());
        EXPECT_NE(store.lastError().find("changed by another program"), std::string::npos)
            << store.lastError();
        store.write("money", 30);
        EXPECT_FALSE(store.commit());
      }
    }
    EXPECT_EQ(bytes(path), there) << "the game wrote into what was put there";
    EXPECT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0)
        << "a log left to be replayed";
    if (c.aSave) {
      EXPECT_EQ(values(path), values(backup));
      EXPECT_EQ(setAside(dir).count("save.db-wal"), 1u) << "the game's own log is kept";
    }
  }
}

}  // namespace
}  // namespace cy
