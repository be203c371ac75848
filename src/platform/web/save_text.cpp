// The browser save as text: one JSON object of keys and 32-bit integers.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/web/web_store.hpp"

namespace cy::web {

bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::string& error) {
  out.clear();
  if (json.empty()) return true;
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the save in the page's storage (" + std::string(kSaveKey) + ") is not a save of this game";
    return false;
  }
  for (auto& [key, v] : j.items()) {
    // Unsigned first: a value past 63 bits would read back as a small signed one.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                : v.is_number_integer() ? v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                              v.get<int64_t>() <= std::numeric_limits<int32_t>::max()
                                        : false;
    if (!fits) {
      error = "the save in the page's storage (" + std::string(kSaveKey) + ") holds a value that is not a 32-bit integer (key \"" +
              key + "\": " + v.dump() + ")";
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

}  // namespace cy::web
