#include "platform/web/web_store.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/web/page.hpp"

namespace cy::web {

namespace {

// The page's reason for a failed write, told to maintainers and to the player.
struct Failure {
  const char* code;
  const char* maintainers;
  const char* player;
};
constexpr Failure kFailures[] = {
    {"elsewhere", "another tab of the game owns the save", "游戏在另一个窗口中打开着"},
    {"no-storage", "this browser keeps no local storage for the page", "浏览器不让本页存档"},
    {"quota", "the page's storage is full", "存储空间已满"},
    {"not-kept", "the storage did not keep the write", "浏览器没有留住存档"},
    {"refused", "the storage refused the write", "浏览器拒绝了存档"},
};
constexpr Failure kUnknown = {"", "the write failed", "浏览器没能写入"};

// A code missing from the table falls back to kUnknown, so a caller gets a usable text for any
// code.
const Failure& failure(const std::string& code) {
  for (const Failure& f : kFailures)
    if (code == f.code) return f;
  return kUnknown;
}

}  // namespace

KeyValues WebStoreBacking::loadAll() { return KeyValues(save_.values.begin(), save_.values.end()); }

bool WebStoreBacking::write(SaveText next) {
  if (!page::writeSave(formatSave(next))) {
    failure_ = page::saveFailure();  // the old save is as it was; the store tries again
    return false;
  }
  failure_.clear();
  save_ = std::move(next);
  return true;
}

bool WebStoreBacking::commit(const KeyValues& changes) {
  SaveText next = save_;
  for (auto& [k, v] : changes) next.values[k] = v;
  return write(std::move(next));
}

bool WebStoreBacking::addTold(const std::vector<std::string>& names) {
  SaveText next = save_;
  for (const auto& n : names)
    if (std::find(next.told.begin(), next.told.end(), n) == next.told.end()) next.told.push_back(n);
  return write(std::move(next));
}

bool WebStoreBacking::commitSide(const KeyValues& changes) {
  SaveText next = save_;
  for (auto& [k, v] : changes) next.side[k] = v;
  return write(std::move(next));
}

std::string WebStoreBacking::lastError() const {
  return failure_.empty() ? "" : failure(failure_).maintainers;
}
std::string WebStoreBacking::reasonForPlayer() const {
  return failure_.empty() ? "" : failure(failure_).player;
}

WebStoreOpen openWebStore() {
  WebStoreOpen r;
  std::string json;
  if (!page::loadSave(json)) {
    // Played all the same; every write fails and says so.
    r.storageMissing = true;
    r.error = "this browser keeps no local storage for the page: the game will not be saved";
    r.backing = std::make_unique<WebStoreBacking>(SaveText{});
    return r;
  }
  SaveText stored;
  if (!parseSave(json, stored, r.error)) return r;
  r.backing = std::make_unique<WebStoreBacking>(std::move(stored));
  return r;
}

std::string WebTransfer::exportSave(SaveStore& store) {
  page::downloadSave(formatTransfer(transferContent(store, schema_)), kTransferFileName);
  return std::string("存档已下载为 ") + kTransferFileName + "，在另一台设备的设置里导入它。";
}

bool WebTransfer::importSave(SaveStore&, std::string& said) {
  page::pickSave();
  said.clear();
  return false;
}

bool WebTransfer::take(int flag, const std::string& picked, SaveStore& store, std::string& said) {
  nlohmann::json j = nlohmann::json::parse(picked, nullptr, false);
  std::string name = kTransferFileName, text;
  if (j.is_object() && j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
  if (j.is_object() && j.contains("text") && j["text"].is_string()) text = j["text"].get<std::string>();
  auto refuse = [&](const std::string& what, const std::string& forPlayer) {
    std::fprintf(stderr, "campus-years: save file %s: %s\n", name.c_str(), what.c_str());
    said = "导入失败：" + name + " " + forPlayer + "。原来的存档没有改动。";
    return false;
  };
  if (flag == 1)
    return refuse("larger than the " + std::to_string(kLargestTransfer >> 20) + " MiB a save file may hold",
                  "文件太大，不是本游戏的存档");
  if (flag != 0) return refuse("the browser could not read it", "读不出来");
  SaveContent content;
  if (TransferProblem p = parseTransfer(text, schema_, content); !p.empty())
    return refuse(p.what, p.forPlayer);
  // What this game holds must be stored before its save is copied aside.
  if (!store.commit())
    return refuse("not imported: the game's own progress is not saved yet", "没能导入（当前进度还没存好）");
  std::string kept;
  if (!page::backupSave(kept))
    return refuse("the stored save could not be copied aside (" + page::saveFailure() + ")",
                  "没能导入（原来的存档无法备份）");
  SaveText next{content.keys, {content.told.begin(), content.told.end()}, content.side};
  if (!page::writeSave(formatSave(next)))
    return refuse("the page's storage did not take it (" + page::saveFailure() + ")",
                  "没能导入（浏览器存不下）");
  store.adopt(std::make_unique<WebStoreBacking>(std::move(next)));
  std::fprintf(stderr, "campus-years: imported %s%s\n", name.c_str(),
               kept.empty() ? "" : ("; the old save is kept under localStorage \"" + kept + "\"").c_str());
  said = kept.empty() ? "存档已导入。" : "存档已导入，原来的存档已在浏览器里另存一份。";
  return true;
}

}  // namespace cy::web
