#include "platform/web/web_store.hpp"

#include "platform/web/page.hpp"

#include <algorithm>

namespace cy::web {

KeyValues WebStoreBacking::loadAll() { return KeyValues(values_.begin(), values_.end()); }

bool WebStoreBacking::commit(const KeyValues& changes) {
  std::map<std::string, int32_t> next = values_;
  for (auto& [k, v] : changes) next[k] = v;
  if (!page::writeSave(formatSave(next, told_))) return false;  // quota: nothing kept, retried next frame
  values_ = std::move(next);
  return true;
}

bool WebStoreBacking::addTold(const std::vector<std::string>& names) {
  std::vector<std::string> next = told_;
  for (const auto& n : names)
    if (std::find(next.begin(), next.end(), n) == next.end()) next.push_back(n);
  if (!page::writeSave(formatSave(values_, next))) return false;
  told_ = std::move(next);
  return true;
}

WebStoreOpen openWebStore() {
  WebStoreOpen r;
  std::string json;
  if (!page::loadSave(json)) {
    r.storageMissing = true;
    r.error = "this browser keeps no local storage for the page: the game will not be saved";
    return r;
  }
  std::map<std::string, int32_t> stored;
  std::vector<std::string> told;
  if (!parseSave(json, stored, told, r.error)) return r;
  r.backing = std::make_unique<WebStoreBacking>(std::move(stored), std::move(told));
  return r;
}

}  // namespace cy::web
