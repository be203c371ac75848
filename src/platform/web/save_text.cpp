// The browser save as text: one JSON object of keys and 32-bit integers, with the hints told
// and the values beside the keys under members no key can have.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/web/web_store.hpp"

namespace cy::web {
namespace {

std::string refusal(const std::string& what) {
  return "the save in the page's storage (" + std::string(kSaveKey) + ") " + what;
}

// Unsigned first: a value past 63 bits would read back as a small signed one.
bool fits(const nlohmann::json& v) {
  return v.is_number_unsigned()  ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
         : v.is_number_integer() ? v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                       v.get<int64_t>() <= std::numeric_limits<int32_t>::max()
                                 : false;
}

bool parseValues(const nlohmann::json& object, std::map<std::string, int32_t>& out, const std::string& where,
                 std::string& error) {
  for (auto& [key, v] : object.items()) {
    if (!fits(v)) {
      error = refusal("holds a value that is not a 32-bit integer (" + where + "key \"" + key +
                      "\": " + v.dump() + ")");
      return false;
    }
    out[key] = static_cast<int32_t>(v.get<int64_t>());
  }
  return true;
}

bool parseInto(const std::string& json, SaveText& out, std::string& error) {
  if (json.empty()) return true;
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = refusal("is not a save of this game");
    return false;
  }
  nlohmann::json keys = nlohmann::json::object();
  for (auto& [key, v] : j.items()) {
    if (key == kToldMember) {
      bool names = v.is_array() &&
                   std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_string(); });
      if (!names) {
        error = refusal("holds a \"" + key + "\" that is not a list of names");
        return false;
      }
      for (auto& n : v) out.told.push_back(n.get<std::string>());
    } else if (key == kSideMember) {
      if (!v.is_object()) {
        error = refusal("holds a \"" + key + "\" that is not an object of values");
        return false;
      }
      if (!parseValues(v, out.side, std::string(kSideMember) + " ", error)) return false;
    } else {
      keys[key] = v;
    }
  }
  return parseValues(keys, out.values, "", error);
}

}  // namespace

bool parseSave(const std::string& json, SaveText& out, std::string& error) {
  out = {};
  if (parseInto(json, out, error)) return true;
  out = {};
  return false;
}

std::string formatSave(const SaveText& save) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : save.values) j[k] = v;
  if (!save.told.empty()) j[kToldMember] = save.told;
  if (!save.side.empty()) j[kSideMember] = save.side;
  return j.dump();
}

bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::vector<std::string>& told,
               std::string& error) {
  SaveText s;
  bool ok = parseSave(json, s, error);
  out = std::move(s.values);
  told = std::move(s.told);
  return ok;
}

// Checks the hints list as strictly as the longer overload does, then drops it: a damaged list
// still fails the whole parse.
bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::string& error) {
  std::vector<std::string> told;
  return parseSave(json, out, told, error);
}

std::string formatSave(const std::map<std::string, int32_t>& values, const std::vector<std::string>& told) {
  return formatSave(SaveText{values, told, {}});
}

std::string formatSave(const std::map<std::string, int32_t>& values) { return formatSave(values, {}); }

}  // namespace cy::web
