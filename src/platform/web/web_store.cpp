/*
 * Keeps a copy of the save in memory and rewrites the stored text whole on each change.
 * openWebStore reads and parses the text once; commit and addTold then build the next state from
 * the copy, write it, and adopt it only when the page reports success. After a failure the copy is
 * unchanged and the page's reason code is kept, which the two message methods look up in the
 * table.
 */
#include "platform/web/web_store.hpp"

#include "platform/web/page.hpp"

#include <algorithm>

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

KeyValues WebStoreBacking::loadAll() { return KeyValues(values_.begin(), values_.end()); }

// Lays the changes over a copy, so keys not named keep their values and the told names are written
// along with them.
bool WebStoreBacking::commit(const KeyValues& changes) {
  std::map<std::string, int32_t> next = values_;
  for (auto& [k, v] : changes) next[k] = v;
  if (!page::writeSave(formatSave(next, told_))) {
    failure_ = page::saveFailure();  // the old save is as it was; the store tries again
    return false;
  }
  failure_.clear();
  values_ = std::move(next);
  return true;
}

bool WebStoreBacking::addTold(const std::vector<std::string>& names) {
  std::vector<std::string> next = told_;
  // Searching the growing list also drops a name given twice in one call.
  for (const auto& n : names)
    if (std::find(next.begin(), next.end(), n) == next.end()) next.push_back(n);
  if (!page::writeSave(formatSave(values_, next))) {
    failure_ = page::saveFailure();
    return false;
  }
  failure_.clear();
  told_ = std::move(next);
  return true;
}

std::string WebStoreBacking::lastError() const { return failure_.empty() ? "" : failure(failure_).maintainers; }
std::string WebStoreBacking::reasonForPlayer() const { return failure_.empty() ? "" : failure(failure_).player; }

// Ends in one of three ways: a backing with the stored values, an empty backing with
// storageMissing set, or no backing and a reason in error.
WebStoreOpen openWebStore() {
  WebStoreOpen r;
  std::string json;
  if (!page::loadSave(json)) {
    // Played all the same; every write fails and says so.
    r.storageMissing = true;
    r.error = "this browser keeps no local storage for the page: the game will not be saved";
    r.backing = std::make_unique<WebStoreBacking>(std::map<std::string, int32_t>{});
    return r;
  }
  std::map<std::string, int32_t> stored;
  std::vector<std::string> told;
  // Returns without a backing, so nothing can overwrite the text that failed to parse.
  if (!parseSave(json, stored, told, r.error)) return r;
  r.backing = std::make_unique<WebStoreBacking>(std::move(stored), std::move(told));
  return r;
}

}  // namespace cy::web
