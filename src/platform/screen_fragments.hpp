#pragma once
// Blocks of elements written once (data/screens/fragments/NAME.json) and used by many screens:
// an element entry {"use": "NAME"} stands for the block's elements, and
// {"use": "NAME", "with": {"Element": {"field": value}}} changes fields of some of them.
// Used by the screen-data loader only.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace cy {

class DataFiles;

// A screen-data file's JSON; a fault names the file (and the field, for a number out of range).
// Defined with the loader.
nlohmann::json parseScreenJson(const std::string& content, const std::string& file);

class Fragments {
 public:
  // Reads every block under screens/fragments, each parsed when first used (or by blocks());
  // throws ScreenDataError naming the file.
  static Fragments load(const DataFiles& files);

  // The element list with every "use" entry replaced by its block; throws ScreenDataError
  // naming the screen file and the entry.
  nlohmann::json expand(const nlohmann::json& elements, const std::string& file) const;

  bool empty() const { return blocks_.empty() && unread_.empty(); }
  // Each block's file and elements, for checking every block at start-up.
  const std::map<std::string, std::pair<std::string, nlohmann::json>>& blocks() const;

 private:
  // A block parsed and checked, or null when there is none of that name.
  const std::pair<std::string, nlohmann::json>* block(const std::string& name) const;
  mutable std::map<std::string, std::pair<std::string, nlohmann::json>> blocks_;  // name -> file, elements
  mutable std::map<std::string, std::pair<std::string, std::string>> unread_;      // name -> file, text
};

}  // namespace cy
