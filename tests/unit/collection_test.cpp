// The endings collection: one entry for every ending a game can come to, as the simulator's
// coverage lists them, remembered beside the keys with the day first reached; and what the title
// and the choice screen say of the game in the store.
#include "story/collection.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "game_fixture.hpp"
#include "platform/sqlite/sqlite_store.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"
#include "screens/title/title.hpp"
#include "sim/coverage.hpp"
#include "state/player_state.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;
using Keys = std::vector<std::pair<std::string, int32_t>>;

// A tap that must find its button shown.
struct Rig : test::GameRig {
  explicit Rig(SaveStore& s) : GameRig(s, 1) {}
  void click(const std::string& name) {
    Element* e = find(name);
    ASSERT_TRUE(e && e->visible()) << name << " on screen " << host.screenNumber();
    GameRig::click(name);
  }
  Element& get(const std::string& name) { return host.ui()->get(name); }
};

TEST(Collection, OneEntryForEveryEndingTheCoverageLists) {
  const std::vector<EndingEntry>& entries = endingEntries();
  const std::vector<Ending>& table = endings();
  ASSERT_EQ(entries.size(), table.size());
  std::set<std::string> ids;
  int lastPage = 0;
  std::map<int, int> perPage;
  for (size_t i = 0; i < entries.size(); ++i) {
    const EndingEntry& e = entries[i];
    const Ending& t = table[i];
    SCOPED_TRACE(t.group + ": " + t.text);
    if (t.group == "rival page") {
      EXPECT_EQ(e.group, EndingEntry::Group::Rival);
    } else {
      EXPECT_EQ(e.group, t.group == "love" ? EndingEntry::Group::Love : EndingEntry::Group::Career);
      EXPECT_EQ(e.text, t.text);
      EXPECT_EQ(e.signedUp, t.signedUp);
    }
    EXPECT_TRUE(ids.insert(e.id).second) << "the same id twice: " << e.id;
    EXPECT_GE(e.page, lastPage) << "pages in the collection's order";
    lastPage = e.page;
    ++perPage[e.page];
    EXPECT_FALSE(e.title.empty());
    EXPECT_FALSE(e.hint.empty());
    EXPECT_TRUE(fs::exists(fs::path(CY_SOURCE_DATA_DIR) / e.picture)) << e.picture;
  }
  EXPECT_TRUE(fs::exists(fs::path(CY_SOURCE_DATA_DIR) / "art/endings/locked.svg"));
  ASSERT_EQ(perPage.size(), static_cast<size_t>(kCollectionPages));
  for (auto [page, n] : perPage) EXPECT_LE(n, kCollectionRows) << "page " << page;
}

// Each page of the ending goes into the collection as it is shown, dated by the host's clock.
TEST(Collection, TheEndingScreenRemembersWhatItShows) {
  struct Case {
    const char* what;
    Keys keys;
    std::vector<int32_t> draws;
    std::vector<std::string> reached;  // career, love, last page
  } cases[] = {
      {"a scholar nobody liked", {{"tech", 300}}, {}, {"putongxuezhe", "renyuantaicha", "qinyu.xueling"}},
      {"signed and idle: the signed table's row, not the other one",
       {{"qianyueyiren", 1}, {"love_xueling", 101}},
       {0},
       {"qianyue.luluwuwei", "xiangqinchenggong", "qinyu.fengxiao"}},
      {"the best career, Fengxiao, and nobody lost",
       {{"qianyueyiren", 1},
        {"tech", 500},
        {"meili", 700},
        {"money", 6000000},
        {"love_fengxiao", 200},
        {"love_xueling", 160},
        {"love_qinyi", 170}},
       {},
       {"tianwangjuxing.daqiyejia", "fengxiao", "shuiyemeibeiqiangzou"}},
      {"behind the rival with Qinyi only",
       {{"love_fengxiao", 50}, {"love_xueling", 50}, {"love_qinyi", 50}, {"qinyu_love_qinyi", 50}},
       {},
       {"luluwuwei", "renyuantaicha", "qinyu.qinyi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStore store;
    for (const auto& [k, v] : c.keys) store.write(k, v);
    Rig rig(store);
    rig.host.setToday(20260314);
    for (int32_t d : c.draws) rig.random.queue(d);
    rig.host.start();
    rig.host.openNow(screen::kEnding);
    rig.click("NextButton");
    rig.click("NextButton");
    std::set<std::string> reached;
    for (const EndingEntry& e : endingEntries())
      if (store.hasSide(endingSide(e))) {
        reached.insert(e.id);
        EXPECT_EQ(store.side(endingSide(e)), 20260314) << e.id;
      }
    EXPECT_EQ(reached, std::set<std::string>(c.reached.begin(), c.reached.end()));
    EXPECT_EQ(reachedEndings(store), 3);
    EXPECT_EQ(store.snapshot().count("ending." + c.reached[0]), 0u) << "never a key";
  }
}

// The day first reached stays: a later game's same ending, New game, the slot's load and a
// reopened save file leave it as it was.
TEST(Collection, TheDayFirstReachedSurvivesNewGameTheSlotAndAReopenedSave) {
  fs::path dir = fs::temp_directory_path() / ("cy-collection-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "save.db").string();
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    store.write("tech", 300);
    Rig rig(store);
    rig.host.setToday(20260314);
    rig.host.start();
    rig.host.openNow(screen::kEnding);
    rig.frame();
    ASSERT_EQ(store.side("ending.putongxuezhe"), 20260314);
    // A manual save, a new game, the slot loaded again, the same ending a day later.
    rig.host.openNow(screen::kDorm);
    rig.host.openNow(screen::kSettings);
    rig.click("SaveButton");
    rig.host.openNow(screen::kCrawl);
    EXPECT_EQ(store.read("tech"), 0);
    rig.host.openNow(screen::kSettings);
    rig.click("LoadButton");
    EXPECT_EQ(store.read("tech"), 300);
    rig.host.setToday(20260315);
    rig.host.openNow(screen::kEnding);
    rig.frame();
    EXPECT_EQ(store.side("ending.putongxuezhe"), 20260314);
    ASSERT_TRUE(store.commit());
  }
  auto r = openSqliteStore(path);
  ASSERT_TRUE(r.backing) << r.error;
  SaveStore reopened(std::move(r.backing));
  EXPECT_EQ(reopened.side("ending.putongxuezhe"), 20260314);
  EXPECT_EQ(reachedEndings(reopened), 1);
  Rig rig(reopened);
  rig.host.start();
  rig.host.openNow(screen::kCollection);
  EXPECT_EQ(rig.get("CountText").text(), "已达成 1 / 32");
  EXPECT_EQ(rig.get("Row2Line").text(), "2026年3月14日 达成");
  EXPECT_TRUE(rig.get("Row2Card").visible());
  EXPECT_FALSE(rig.get("Row2Dim").visible());
  // Unreached: the greyed card, the question mark and what it takes.
  EXPECT_TRUE(rig.get("Row4Dim").visible());
  EXPECT_EQ(rig.get("Row4Image").picture(), "art/endings/locked.svg");
  EXPECT_EQ(rig.get("Row4Line").text(), endingEntries()[3].hint);
  fs::remove_all(dir);
}

TEST(Collection, PagesThroughEveryEntryOnce) {
  SaveStore store;
  Rig rig(store);
  rig.host.start();
  rig.host.openNow(screen::kCollection);
  std::vector<std::string> titles;
  for (int page = 0; page < kCollectionPages; ++page) {
    EXPECT_EQ(rig.get("PageText").text(), std::to_string(page + 1) + " / 6");
    EXPECT_EQ(rig.get("ShangyiyeButton").visible(), page > 0);
    for (int row = 1; row <= kCollectionRows; ++row)
      if (Element& t = rig.get("Row" + std::to_string(row) + "Title"); t.visible())
        titles.push_back(t.text());
    if (page + 1 < kCollectionPages) rig.click("XiayiyeButton");
  }
  EXPECT_FALSE(rig.get("XiayiyeButton").visible());
  ASSERT_EQ(titles.size(), endingEntries().size());
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(titles[i], endingEntries()[i].title);
  rig.click("FanhuiButton");
  EXPECT_EQ(rig.host.screenNumber(), screen::kTitle);
}

// What the title says under Continue and on New game, and the choice screen before its confirm,
// for the stores a player can have.
TEST(Title, CaptionsForTheGameInTheStore) {
  Keys zeros;  // Continue on a fresh install writes zeros under the 45 keys
  for (const FieldKey& f : fullKeys())
    if (f.key != "scenenum") zeros.emplace_back(std::string(f.key), f.key == "music" ? 1 : 0);
  Keys game = zeros;
  for (auto& [k, v] : game) v = k == "time" ? 5 : k == "qinyu_money" ? 3000 : v;
  Keys slot = zeros;
  slot.insert(slot.end(), {{"power1", 3}, {"time1", 3}});
  Keys both = game;
  both.insert(both.end(), {{"power1", 3}, {"time1", 3}});
  Keys damaged = game;
  for (auto& [k, v] : damaged) v = k == "time" ? 500 : v;
  struct Case {
    const char* what;
    Keys keys;
    const char* hint;
    const char* badge;
    const char* warning;
  } cases[] = {
      {"a fresh install", {}, "还没有进度，请点“新的开始”", "", ""},
      {"zeros after Continue on a fresh install", zeros, "还没有进度，请点“新的开始”", "", ""},
      {"a game in progress", game, "继续：大一上学期 10月第1周", "会覆盖当前进度",
       "确认报到会覆盖当前进度（大一上学期 10月第1周）\n没有手动存档，覆盖后无法找回。"},
      {"a slot and no game", slot, "继续：读取手动存档（大一上学期 9月第4周）", "", ""},
      {"a slot and a game", both,
       "继续：读取手动存档（大一上学期 9月第4周）\n比当前进度早2周，读档后会回到那时", "会覆盖当前进度",
       "确认报到会覆盖当前进度（大一上学期 10月第1周）\n手动存档不受影响，仍可在“继续游戏”读取。"},
      {"a game with a damaged turn", damaged, "继续：上次的进度", "会覆盖当前进度",
       "确认报到会覆盖当前进度\n没有手动存档，覆盖后无法找回。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStore store;
    for (const auto& [k, v] : c.keys) store.write(k, v);
    EXPECT_EQ(continueHint(store), c.hint);
    EXPECT_EQ(newGameBadge(store), c.badge);
    EXPECT_EQ(overwriteWarning(store), c.warning);
    // As the screens show them; saying so writes nothing but the screen numbers they record.
    const auto before = store.snapshot();
    Rig rig(store);
    rig.host.start();
    EXPECT_EQ(rig.get("ContinueHint").text(), c.hint);
    EXPECT_EQ(rig.get("StartButton").badge(), c.badge);
    rig.host.openNow(screen::kChoice);
    EXPECT_EQ(rig.get("FugaiText").visible(), *c.warning != '\0');
    EXPECT_EQ(rig.get("FugaiText").text(), c.warning);
    auto after = store.snapshot();
    after.erase("scenenum");
    after.erase("music");
    auto was = before;
    was.erase("scenenum");
    was.erase("music");
    EXPECT_EQ(after, was);
  }
}

}  // namespace
}  // namespace cy
