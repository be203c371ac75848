// The browser save as text: one JSON object of keys and 32-bit integers.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/web/web_store.hpp"

namespace cy::web {

// Checks the hints list as strictly as the longer overload does, then drops it: a damaged list
// still fails the whole parse.
bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::string& error) {
  std::vector<std::string> told;
  return parseSave(json, out, told, error);
}

// Empty text counts as a new, empty save and succeeds. On success error is not touched, so read it
// only after false.
bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::vector<std::string>& told,
               std::string& error) {
  out.clear();
  told.clear();
  if (json.empty()) return true;
  // With exceptions turned off, broken text comes back as a discarded value, which the next test
  // catches together with valid JSON that is no object.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the save in the page's storage (" + std::string(kSaveKey) + ") is not a save of this game";
    return false;
  }
  for (auto& [key, v] : j.items()) {
    if (key == kToldMember) {
      bool names = v.is_array() && std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_string(); });
      if (!names) {
        error = "the save in the page's storage (" + std::string(kSaveKey) + ") holds a \"" + key +
                "\" that is not a list of names";
        out.clear();
        told.clear();
        return false;
      }
      for (auto& n : v) told.push_back(n.get<std::string>());
      continue;
    }
    // Unsigned first: a value past 63 bits would read back as a small signed one.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                : v.is_number_integer() ? v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                              v.get<int64_t>() <= std::numeric_limits<int32_t>::max()
                                        : false;
    // One bad value refuses the whole save instead of being skipped. 2147483647 passes and
    // 2147483648 does not; 1.5, true, null and a string are no integers and fail as well.
    if (!fits) {
      error = "the save in the page's storage (" + std::string(kSaveKey) + ") holds a value that is not a 32-bit integer (key \"" +
              key + "\": " + v.dump() + ")";
      out.clear();
      return false;
    }
    // The range was tested above, so the narrowing keeps the value.
    out[key] = static_cast<int32_t>(v.get<int64_t>());
  }
  return true;
}

std::string formatSave(const std::map<std::string, int32_t>& values) { return formatSave(values, {}); }

std::string formatSave(const std::map<std::string, int32_t>& values, const std::vector<std::string>& told) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) j[k] = v;
  // The list is left out while it is empty; parseSave reads a missing member as no hints told.
  if (!told.empty()) j[kToldMember] = told;
  return j.dump();
}

}  // namespace cy::web
