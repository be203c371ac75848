#include "platform/web/web_store.hpp"

#include <algorithm>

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

}  // namespace cy::web
