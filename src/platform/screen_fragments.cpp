#include "platform/screen_fragments.hpp"

#include <algorithm>
#include <vector>

#include "platform/data_files.hpp"
#include "platform/screen_data.hpp"

namespace cy {

using nlohmann::json;

Fragments Fragments::load(const DataFiles& files) {
  Fragments out;
  std::string error;  // no folder of blocks: no blocks
  std::optional<std::vector<std::string>> listed = files.jsonFiles("screens/fragments", error);
  for (auto& rel : listed ? *listed : std::vector<std::string>{}) {
    std::string why;
    std::optional<std::string> text = files.listed(rel, why);
    if (!text) throw ScreenDataError(rel + ": cannot be read: " + why);
    std::string name = rel.substr(rel.rfind('/') + 1);
    out.unread_[name.substr(0, name.size() - 5)] = {rel, std::move(*text)};
  }
  return out;
}

const std::pair<std::string, json>* Fragments::block(const std::string& name) const {
  // A null result means there is no such block; a block that is there but malformed throws and
  // stays in unread_.
  if (auto it = blocks_.find(name); it != blocks_.end()) return &it->second;
  auto it = unread_.find(name);
  if (it == unread_.end()) return nullptr;
  const std::string& rel = it->second.first;
  json root = parseScreenJson(it->second.second, rel);
  // The comparison with root.end() below covers a missing member, and an empty list is refused as
  // well.
  auto els = root.is_object() ? root.find("elements") : root.end();
  if (!root.is_object() || els == root.end() || !els->is_array() || els->empty())
    throw ScreenDataError(rel + ": elements: expected a list of elements");
  for (size_t i = 0; i < els->size(); ++i) {
    const json& e = (*els)[i];
    if (!e.is_object() || e.contains("use"))
      throw ScreenDataError(rel + ": elements[" + std::to_string(i) + "]: expected an element (blocks do not nest)");
  }
  // rel refers into the unread_ entry, so that entry is erased only after the copy is made. Map
  // entries do not move, so the returned pointer stays good when more blocks are parsed.
  auto& parsed = blocks_[name] = {rel, *els};
  unread_.erase(it);
  return &parsed;
}

const std::map<std::string, std::pair<std::string, json>>& Fragments::blocks() const {
  // Ends because each call to block() either removes the entry or throws.
  while (!unread_.empty()) {
    std::string name = unread_.begin()->first;  // its entry goes once parsed
    block(name);
  }
  return blocks_;
}

json Fragments::expand(const json& elements, const std::string& file) const {
  json out = json::array();
  for (size_t i = 0; i < elements.size(); ++i) {
    const json& entry = elements[i];
    // Entries that are not objects go through unchanged too; parseElement reports them with their
    // place.
    if (!entry.is_object() || !entry.contains("use")) {
      out.push_back(entry);
      continue;
    }
    std::string where = file + ": elements[" + std::to_string(i) + "]";
    const json& use = entry["use"];
    if (!use.is_string()) throw ScreenDataError(where + ".use: expected the name of a block");
    for (auto& [key, v] : entry.items())
      if (key != "use" && key != "with")
        throw ScreenDataError(where + "." + key + ": a block entry holds only \"use\" and \"with\"");
    const auto* block = this->block(use.get<std::string>());
    if (!block)
      throw ScreenDataError(where + ".use: no block \"" + use.get<std::string>() +
                            "\" in screens/fragments");
    // A copy, because "with" changes it and other entries may use the same block with other
    // fields.
    json copy = block->second;
    if (auto with = entry.find("with"); with != entry.end()) {
      if (!with->is_object()) throw ScreenDataError(where + ".with: expected {\"Element\": {fields}}");
      for (auto& [key, fields] : with->items()) {
        const std::string& name = key;
        auto el = std::find_if(copy.begin(), copy.end(),
                               [&](const json& e) { return e.value("name", "") == name; });
        if (el == copy.end())
          throw ScreenDataError(where + ".with." + name + ": block \"" + use.get<std::string>() +
                                "\" has no such element");
        if (!fields.is_object()) throw ScreenDataError(where + ".with." + name + ": expected an object of fields");
        // Each field is replaced whole or added, not merged: {"Title": {"text": "A"}} leaves
        // Title's rect alone, while a given "rect" replaces all four numbers.
        for (auto& [field, value] : fields.items()) {
          // Parents and click lists inside the block refer to its elements by name, so a renamed
          // one would break them.
          if (field == "name") throw ScreenDataError(where + ".with." + name + ".name: a block's names stay");
          (*el)[field] = value;
        }
      }
    }
    for (auto& e : copy) out.push_back(std::move(e));
  }
  return out;
}

}  // namespace cy
