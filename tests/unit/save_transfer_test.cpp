// A save carried between devices: the file the desktop writes opens in the browser's store and
// back with the same keys; a damaged, cut, oversized, foreign or newer file is refused naming the
// problem, and the save it was to replace stays byte for byte as it was.
#include "platform/save_transfer.hpp"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/sqlite/file_transfer.hpp"
#include "game_fixture.hpp"
#include "platform/web/web_store.hpp"
#include "save_fixture.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"
#include "state/player_state.hpp"
#include "story/collection.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;
using savetest::bytes;
using savetest::folder;
using savetest::put;
using json = nlohmann::json;

const SaveSchema& schema() { return gameRegistry().save; }

// A browser's store: the save text the page keeps, loaded as the page loads it.
struct PageBacking : StoreBacking {
  web::SaveText save;
  explicit PageBacking(web::SaveText s) : save(std::move(s)) {}
  KeyValues loadAll() override { return {save.values.begin(), save.values.end()}; }
  std::vector<std::string> loadTold() override { return save.told; }
  KeyValues loadSide() override { return {save.side.begin(), save.side.end()}; }
  bool commit(const KeyValues&) override { return true; }
};

// A file's text with its check made anew, as a program that knows the format would make it.
std::string resealed(json doc) {
  doc.erase("check");
  uint64_t h = 14695981039346656037ull;
  for (char c : doc.dump()) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  doc["check"] = hex;
  return doc.dump();
}

struct SaveTransferFiles : savetest::SaveEdges {
  fs::path in;  // the files taken in, apart from the saves
  void SetUp() override {
    SaveEdges::SetUp();
    in = dir / "in";
    fs::create_directories(in);
  }

  // A whole game's save: every key and slot key, hints told, the collection and the settings.
  void playedSave(const std::string& at) {
    auto r = openSqliteStore(at);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    int32_t v = INT32_MIN;
    for (const FieldKey& f : fullKeys()) {
      store.write(f.key, v);
      store.write(f.slotKey, v == INT32_MIN ? INT32_MAX : -v / 3);
      v = v / 2 + 17;
    }
    store.write("Jieju1", 1);
    store.tell("hint.eat");
    store.tell("hint.mood");
    store.setSide(endingSide(endingEntries().front()), 20250901);
    store.setSide("turn.money", -70);
    store.setSide("settings.volume", 3);
    ASSERT_TRUE(store.commit());
  }
  struct Held {
    std::map<std::string, int32_t> keys, side;
    std::vector<std::string> told;
    bool operator==(const Held&) const = default;
  };
  Held held(const std::string& at) {
    auto r = openSqliteStore(at);
    EXPECT_TRUE(r.backing) << r.error;
    if (!r.backing) return {};
    SaveStore s(std::move(r.backing));
    return {s.snapshot(), s.sideValues(), s.toldNames()};
  }
};

TEST_F(SaveTransferFiles, ARoundTripBetweenTheDesktopAndTheBrowserKeepsEveryKey) {
  playedSave(path);
  const Held before = held(path);
  ASSERT_EQ(before.keys.size(), 93u);
  // The desktop exports (campus-years --save-export).
  const std::string exported = (in / "desktop.json").string();
  {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    SaveStore store(std::move(r.backing));
    size_t left = 9;
    ASSERT_EQ(writeTransferFile(exported, transferContent(store, schema(), &left)), "");
    EXPECT_EQ(left, 0u);
  }
  // The browser takes it in: what its storage then holds, read back as the page reads it.
  SaveContent taken;
  TransferProblem p = parseTransfer(bytes(exported), schema(), taken);
  ASSERT_TRUE(p.empty()) << p.what;
  web::SaveText page{taken.keys, {taken.told.begin(), taken.told.end()}, taken.side};
  web::SaveText stored;
  std::string error;
  ASSERT_TRUE(web::parseSave(web::formatSave(page), stored, error)) << error;
  SaveStore browser(std::make_unique<PageBacking>(stored));
  EXPECT_EQ(browser.snapshot(), before.keys);
  // The browser's download is the same file, byte for byte.
  const std::string downloaded = formatTransfer(transferContent(browser, schema()));
  EXPECT_EQ(downloaded, bytes(exported));
  // And the desktop takes that in on another save.
  put(in / "browser.json", downloaded);
  const std::string other = (dir / "other.db").string();
  std::string moved;
  ASSERT_EQ(importTransferFile((in / "browser.json").string(), other, schema(), moved), "");
  EXPECT_EQ(moved, "");
  EXPECT_EQ(held(other), before);
}

TEST_F(SaveTransferFiles, ABadFileIsRefusedNamingItAndTheSaveStaysByteForByte) {
  playedSave(path);
  const std::string good = [&] {
    auto r = openSqliteStore(path);
    SaveStore store(std::move(r.backing));
    return formatTransfer(transferContent(store, schema()));
  }();
  const json doc = json::parse(good);
  auto edited = [&](auto change) {
    json d = doc;
    change(d);
    return resealed(d);
  };
  struct Case {
    const char* name;
    std::string text;
    const char* what;       // in the line for maintainers
    const char* forPlayer;  // in the player's notice
  } cases[] = {
      {"a value changed",
       [&] {
         std::string t = good;
         t.replace(t.find("\"Jieju1\":1"), 10, "\"Jieju1\":2");
         return t;
       }(),
       "its check does not match", "校验不符"},
      {"cut short", good.substr(0, good.size() / 2), "cut short", "不完整"},
      {"oversized", good + std::string((size_t{1} << 20) + 1, ' '), "larger than the 1 MiB", "太大"},
      {"another program's JSON", R"({"name": "campus-years", "version": 1})", "not a save file of this game",
       "不是本游戏的存档"},
      {"the save file itself", bytes(path), "not a save file of this game", "不是本游戏的存档"},
      {"empty", "", "empty", "空的"},
      {"a newer version", edited([](json& d) { d["version"] = 2; }), "newer version of the game", "更新版本"},
      {"an unknown key", edited([](json& d) { d["keys"]["cheat"] = 1; }),
       "\"cheat\" is not one the game knows", "没有的数据"},
      {"an unknown hint", edited([](json& d) { d["told"].push_back("hint.rich"); }), "hint \"hint.rich\"",
       "没有的数据"},
      {"a value past 32 bits", edited([](json& d) { d["keys"]["money"] = 4294967296LL; }),
       "key \"money\" holds 4294967296, not a 32-bit integer", "数值有误"},
      {"a volume out of range", edited([](json& d) { d["side"]["settings.volume"] = 9; }),
       "\"settings.volume\" holds 9, outside 1 to 5", "超出范围"},
      {"a member too many", edited([](json& d) { d["extra"] = json::array(); }), "member \"extra\"", "损坏"},
      {"nested deep", edited([](json& d) { d["keys"]["money"] = json::parse("[[[[[[1]]]]]]"); }), "deeper",
       "损坏"},
      {"no check",
       [&] {
         json d = doc;
         d.erase("check");
         return d.dump();
       }(),
       "lacks its \"check\"", "损坏"},
      {"a broken character",
       [&] {
         std::string t = good;
         t.replace(t.find("hint.eat"), 1, "\xff");
         return t;
       }(),
       "not valid JSON", "损坏"},
  };
  put(path + "-wal", "");  // a side file, to see that nothing beside the save moves either
  const auto before = folder(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (in / "import.json").string();
    put(file, c.text);
    SaveContent out;
    TransferProblem p = readTransferFile(file, schema(), out);
    EXPECT_NE(p.what.find(c.what), std::string::npos) << p.what;
    EXPECT_NE(p.what.find(file), std::string::npos) << p.what;
    EXPECT_NE(p.forPlayer.find(c.forPlayer), std::string::npos) << p.forPlayer;
    EXPECT_EQ(out, SaveContent{});
    std::string moved, bad = importTransferFile(file, path, schema(), moved);
    EXPECT_EQ(bad, p.what);
    EXPECT_EQ(moved, "");
    EXPECT_EQ(folder(dir), before);
  }
  // Not a file at all.
  const std::string fifo = (in / "fifo.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string moved, bad = importTransferFile(fifo, path, schema(), moved);
  EXPECT_NE(bad.find("a FIFO"), std::string::npos) << bad;
  EXPECT_NE(importTransferFile((in / "none.json").string(), path, schema(), moved), "");
  EXPECT_EQ(folder(dir), before);
  // And the good file is taken.
  put(in / "import.json", good);
  EXPECT_EQ(importTransferFile((in / "import.json").string(), path, schema(), moved), "");
  EXPECT_NE(moved.find("save.db."), std::string::npos);
}

// A game playing on the save, with the window's transfer: the settings' 导出存档 writes the file
// beside the save, 导入存档 takes it in (the old save moved aside, the title opened) or refuses it
// with the store and the file as they were.
struct SettingsTransfer : SaveTransferFiles {
  std::unique_ptr<SaveStore> store;
  std::unique_ptr<test::GameRig> game;
  ScreenHost* host = nullptr;
  std::unique_ptr<FileTransfer> transfer;
  std::vector<std::string> said;

  void play() {
    auto r = openSqliteStore(path);
    ASSERT_TRUE(r.backing) << r.error;
    store = std::make_unique<SaveStore>(std::move(r.backing));
    game = std::make_unique<test::GameRig>(*store, 3);
    host = &game->host;
    transfer =
        std::make_unique<FileTransfer>(path, schema(), [this](const std::string& l) { said.push_back(l); });
    host->useTransfer(transfer.get());
    host->start();
    host->openNow(screen::kSettings);
  }
  void click(const char* name) {
    ASSERT_NE(game->find(name), nullptr) << name;
    game->click(name);
  }
};

TEST_F(SettingsTransfer, ExportWritesBesideTheSaveAndImportReplacesIt) {
  playedSave(path);
  play();
  const std::string file = transferFileBeside(path);
  EXPECT_EQ(file, (dir / kTransferFileName).string());
  // A file already there (a game brought from a phone, say) is kept when an export is made.
  put(file, "from the phone");
  click("ExportButton");
  EXPECT_EQ(host->notice().text(), "存档已导出到 " + file);
  SaveContent exported;
  ASSERT_TRUE(parseTransfer(bytes(file), schema(), exported).empty());
  EXPECT_EQ(exported.keys, store->snapshot());
  int kept = 0;
  for (auto& [name, content] : folder(dir))
    kept += name.rfind(std::string(kTransferFileName) + ".", 0) == 0 && content == "from the phone";
  EXPECT_EQ(kept, 1);

  // Another game's file comes in: the title opens on it; the old save is beside it.
  SaveContent other = exported;
  other.keys["money"] = 777;
  other.side["settings.volume"] = 1;
  put(file, formatTransfer(other));
  click("ImportButton");
  EXPECT_EQ(host->screenNumber(), screen::kTitle);
  EXPECT_EQ(store->read("money"), 777);
  EXPECT_EQ(store->side("settings.volume"), 1);
  EXPECT_EQ(host->notice().text().rfind("存档已导入，原来的存档改名保留为 save.db.", 0), 0u)
      << host->notice().text();
  EXPECT_FALSE(store->failing());
  std::string bak;
  for (auto& [name, content] : folder(dir))
    if (name.rfind("save.db.", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".bak")
      bak = name;
  ASSERT_NE(bak, "");
  EXPECT_EQ(held((dir / bak).string()).keys.at("money"), exported.keys.at("money"));
  // The game plays on and saves into the new file.
  store->write("money", 778);
  ASSERT_TRUE(store->commit());
  game.reset();
  store.reset();
  EXPECT_EQ(held(path).keys.at("money"), 778);

  // A damaged file is refused: the game, its store and its file as they were.
  play();
  std::string t = formatTransfer(other);
  put(file, t.substr(0, t.size() - 10));
  const auto snapshot = store->snapshot();
  const auto files = folder(dir);
  click("ImportButton");
  EXPECT_EQ(host->screenNumber(), screen::kSettings);
  EXPECT_EQ(host->notice().text(), "导入失败：campus-years-save.json 存档文件不完整。原来的存档没有改动。");
  EXPECT_EQ(store->snapshot(), snapshot);
  EXPECT_EQ(folder(dir), files);
  EXPECT_NE(said.back().find("cut short"), std::string::npos) << said.back();
  // No file: where to put it.
  fs::remove(file);
  click("ImportButton");
  EXPECT_EQ(host->notice().text(), "没有找到要导入的存档：请把存档文件放在 " + file);
}

// Scripts, the gallery and the tests play without a way to carry the save: the buttons say so.
TEST(SettingsTransferNone, WithoutAWayTheButtonsSaySo) {
  test::GameRig rig(3);
  ScreenHost& host = rig.host;
  host.start();
  host.openNow(screen::kSettings);
  for (const char* name : {"ExportButton", "ImportButton"}) {
    rig.click(name);
    EXPECT_EQ(host.notice().text(), "这里不能导出或导入存档。");
    EXPECT_EQ(host.screenNumber(), screen::kSettings);
  }
}

}  // namespace
}  // namespace cy
