#include "platform/web/web_store.hpp"

#include "platform/web/page.hpp"

namespace cy::web {

KeyValues WebStoreBacking::loadAll() { return KeyValues(values_.begin(), values_.end()); }

bool WebStoreBacking::commit(const KeyValues& changes) {
  std::map<std::string, int32_t> next = values_;
  for (auto& [k, v] : changes) next[k] = v;
  if (!page::writeSave(formatSave(next))) return false;  // quota: nothing kept, retried next frame
  values_ = std::move(next);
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
  if (!parseSave(json, stored, r.error)) return r;
  r.backing = std::make_unique<WebStoreBacking>(std::move(stored));
  return r;
}

}  // namespace cy::web
