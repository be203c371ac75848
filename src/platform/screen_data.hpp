#pragma once
// Screen data: the elements of one screen as its JSON file lists them.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cy {

class DataFiles;

// A missing or malformed screen-data file, or an element a screen needs that is not there.
class ScreenDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Kind { Group, Panel, Label, Button, Image, Input };
const char* kindName(Kind k);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const Rect&) const = default;
};

struct ComponentData {
  std::string type;
  std::map<std::string, std::string> params;
};

struct ElementData {
  std::string name;
  Kind kind = Kind::Group;
  std::string parent;  // empty: top level
  Rect rect;           // in layout pixels, as given, placed in its parent ("at") or its style's place
  bool overlay = false;  // meant to cover what it is drawn over (the covering check lets it)
  bool visible = true;
  std::string text;
  std::string picture;  // path under the data folder
  std::string style;    // named look, see docs/art.md
  std::string nav;      // navigation component carried by a button
  std::vector<std::string> clickShow, clickHide;  // plain show/hide action of a button
  bool digitsOnly = false;
  // Shown in an empty input field; a screen reader's name for a symbol button, and the words it
  // reads before a label's text (what the label's place tells a sighted player).
  std::string hint;
  int fontSize = 0;  // 0: the style's size
  std::string color, fill, align;
  std::vector<ComponentData> components;
};

struct ScreenData {
  std::string file;  // relative to the data folder, for messages
  int number = 0;
  std::string className;
  std::string background;
  std::vector<ElementData> elements;
  std::map<std::string, std::string> texts;  // text resources, loaded from files
  std::map<std::string, double> numbers;
  std::map<std::string, std::vector<std::string>> lists;

  const ElementData* element(const std::string& name) const;
  // Position of the element of that name in elements, or -1.
  int indexOf(std::string_view name) const;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
  const std::string& text(const std::string& key) const;         // throws ScreenDataError
  double value(const std::string& key, double fallback) const;
  const std::vector<std::string>& list(const std::string& key) const;  // empty if absent
};

// Every screen's data, loaded from <data>/screens/*.json once and kept.
class ScreenCatalog {
 public:
  // Loads and checks every file; throws ScreenDataError naming the file and field.
  static ScreenCatalog load(const std::string& dataDir);
  static ScreenCatalog load(std::shared_ptr<const DataFiles> files);
  // Only the file of one screen (the first one opened, to show it before the rest is read),
  // found by the number its file begins with; every file when none begins so. complete()
  // reads and checks the rest.
  static ScreenCatalog loadFirst(std::shared_ptr<const DataFiles> files, int number);
  // Adds every screen not loaded yet, keeping those loaded (and what points to them), and
  // checks every file as load() does.
  void complete();
  bool completed() const { return completed_; }
  // Parses one file's content (for tests); texts are read relative to dataDir.
  static ScreenData parse(const std::string& json, const std::string& file, const std::string& dataDir);

  // A catalog of given screens (for tests).
  static ScreenCatalog of(std::vector<ScreenData> screens);

  const ScreenData* find(int number) const;
  const std::vector<std::shared_ptr<const ScreenData>>& all() const { return screens_; }

 private:
  std::vector<std::shared_ptr<const ScreenData>> screens_;
  std::map<int, const ScreenData*> byNumber_;
  std::shared_ptr<const DataFiles> files_;
  bool completed_ = true;

  void add(std::shared_ptr<ScreenData> d);
};

}  // namespace cy
