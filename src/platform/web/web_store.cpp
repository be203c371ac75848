#include "platform/web/web_store.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/web/page.hpp"

namespace cy::web {

bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::string& error) {
  out.clear();
  if (json.empty()) return true;
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the stored save is not a save of this game";
    return false;
  }
  for (auto& [key, v] : j.items()) {
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      error = "the stored save holds a value that is not a 32-bit integer (key \"" + key + "\")";
      out.clear();
      return false;
    }
    out[key] = static_cast<int32_t>(v.get<int64_t>());
  }
  return true;
}

std::string formatSave(const std::map<std::string, int32_t>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) j[k] = v;
  return j.dump();
}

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
