#include "platform/save_transfer.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace cy {
namespace {
using json = nlohmann::json;

// The document's structure goes no deeper than the values in "keys": anything deeper is
// dropped while it is read, so a file of nested brackets costs no memory.
constexpr int kDeepest = 3;

uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(uint64_t v) {
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
  return out;
}

// The check over everything but the check: the compact JSON, members in byte order.
std::string checkOf(const json& withoutCheck) { return hex(fnv1a(withoutCheck.dump())); }

TransferProblem foreign(const std::string& why) {
  return {"not a save file of this game (" + why + ")", "不是本游戏的存档"};
}
TransferProblem damaged(const std::string& why, const char* forPlayer = "存档文件已损坏") {
  return {"damaged save file (" + why + ")", forPlayer};
}

bool int32Of(const json& v, int32_t& out) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}) return false;
  } else if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
             v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(v.get<int64_t>());
  return true;
}

// An object of 32-bit integers under names the schema knows, each in its range.
TransferProblem readValues(const json& object, const char* member,
                           const std::map<std::string, SaveSchema::Range, std::less<>>& known,
                           std::map<std::string, int32_t>& out) {
  if (!object.is_object()) return damaged(std::string("its \"") + member + "\" is not an object of values");
  for (const auto& [name, v] : object.items()) {
    const std::string where = std::string(member) + " \"" + name + "\"";
    int32_t value = 0;
    if (!int32Of(v, value))
      return damaged(where + " holds " + v.dump() + ", not a 32-bit integer", "存档里的数值有误");
    auto range = known.find(name);
    if (range == known.end())
      return {"not a save of this game's: " + where + " is not one the game knows",
              "存档里有本游戏没有的数据"};
    if (value < range->second.lo || value > range->second.hi)
      return damaged(where + " holds " + std::to_string(value) + ", outside " +
                         std::to_string(range->second.lo) + " to " + std::to_string(range->second.hi),
                     "存档里的数值超出范围");
    out[name] = value;
  }
  return {};
}

TransferProblem read(std::string_view text, const SaveSchema& schema, SaveContent& out) {
  if (text.size() > kLargestTransfer)
    return {"larger than the " + std::to_string(kLargestTransfer >> 20) +
                " MiB a save file may hold (a save is about 4 KB)",
            "文件太大，不是本游戏的存档"};
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return damaged("empty", "存档文件是空的");
  if (text[start] != '{') return foreign("not a JSON object");
  bool deep = false;
  json::parser_callback_t shallow = [&deep](int depth, json::parse_event_t, json&) {
    if (depth <= kDeepest) return true;
    deep = true;
    return false;
  };
  json doc;
  try {
    const std::string whole(text);
    doc = json::parse(whole, shallow);  // as the screen data is read: one parser in the page's program
  } catch (const json::parse_error& e) {
    if (e.byte >= text.size()) return damaged("cut short: its JSON ends early", "存档文件不完整");
    return damaged("not valid JSON at byte " + std::to_string(e.byte));
  } catch (const json::exception&) {
    return damaged("a number out of range");
  }
  if (!doc.is_object()) return foreign("not a JSON object");
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kTransferFormat)
    return foreign(format == doc.end() ? "it has no \"format\"" : "its format is " + format->dump());
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() < 1)
    return damaged("its version is missing or not a number from 1 up");
  if (version->get<int64_t>() > kTransferVersion)
    return {"made by a newer version of the game (save version " + version->dump() + "; this game reads " +
                std::to_string(kTransferVersion) + ")",
            "存档来自更新版本的游戏，请先更新游戏"};
  for (const char* m : {"keys", "told", "side", "check"})
    if (!doc.contains(m)) return damaged(std::string("it lacks its \"") + m + "\"");
  for (const auto& [name, v] : doc.items()) {
    (void)v;
    if (name != "format" && name != "version" && name != "keys" && name != "told" && name != "side" &&
        name != "check")
      return damaged("it holds a member \"" + name + "\" a save has not");
  }
  if (deep) return damaged("it holds values nested deeper than a save's");
  json rest = doc;
  rest.erase("check");
  const json& check = doc["check"];
  if (!check.is_string() || check.get<std::string>() != checkOf(rest))
    return damaged("its check does not match its content: damaged, or changed by another program",
                   "存档文件已损坏（校验不符）");
  if (TransferProblem p = readValues(doc["keys"], "key", schema.keys, out.keys); !p.empty()) return p;
  if (TransferProblem p = readValues(doc["side"], "side value", schema.side, out.side); !p.empty()) return p;
  const json& told = doc["told"];
  if (!told.is_array()) return damaged("its \"told\" is not a list of names");
  for (const json& n : told) {
    if (!n.is_string()) return damaged("its \"told\" holds " + n.dump() + ", not a name");
    if (!schema.told.count(n.get<std::string>()))
      return {
          "not a save of this game's: the hint \"" + n.get<std::string>() + "\" is not one the game knows",
          "存档里有本游戏没有的数据"};
    out.told.insert(n.get<std::string>());
  }
  return {};
}

}  // namespace

SaveContent transferContent(const SaveStore& store, const SaveSchema& schema, size_t* leftOut) {
  SaveContent c;
  size_t left = 0;
  for (auto& [key, value] : store.snapshot()) {
    if (schema.keys.count(key))
      c.keys[key] = value;
    else
      ++left;
  }
  for (const std::string& name : store.toldNames()) {
    if (schema.told.count(name))
      c.told.insert(name);
    else
      ++left;
  }
  for (auto& [name, value] : store.sideValues()) {
    auto range = schema.side.find(name);
    if (range != schema.side.end() && value >= range->second.lo && value <= range->second.hi)
      c.side[name] = value;
    else
      ++left;
  }
  if (leftOut) *leftOut = left;
  return c;
}

std::string formatTransfer(const SaveContent& content) {
  json doc = json::object();
  doc["format"] = kTransferFormat;
  doc["version"] = kTransferVersion;
  doc["keys"] = json::object();
  for (auto& [k, v] : content.keys) doc["keys"][k] = v;
  doc["told"] = json::array();
  for (auto& n : content.told) doc["told"].push_back(n);
  doc["side"] = json::object();
  for (auto& [k, v] : content.side) doc["side"][k] = v;
  // Written in the order a reader expects; the check is over the members in byte order.
  std::string out = "{\"format\": " + doc["format"].dump() + ", \"version\": " + doc["version"].dump();
  for (const char* m : {"keys", "told", "side"}) out += ",\n \"" + std::string(m) + "\": " + doc[m].dump();
  return out + ",\n \"check\": \"" + checkOf(doc) + "\"}\n";
}

TransferProblem parseTransfer(std::string_view text, const SaveSchema& schema, SaveContent& out) {
  out = {};
  TransferProblem p = read(text, schema, out);
  if (!p.empty()) out = {};
  return p;
}

}  // namespace cy
