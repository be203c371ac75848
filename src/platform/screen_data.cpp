#include "platform/screen_data.hpp"

#include "platform/data_files.hpp"
#include "platform/look/style.hpp"
#include "platform/resources.hpp"
#include "platform/screen_fragments.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>

namespace cy {
namespace {

using nlohmann::json;

constexpr int kFar = 10000;          // pixels: the largest rect coordinate or size
constexpr int kLargestFont = 200;    // pixels; 0 is the style's size
constexpr int kLastScreen = 999;
constexpr double kLargestNumber = 1e6;

// A place in a file, made longer on the way down and turned into text only by fail: "elements[2]
// (Title).rect[0]", say. It refers to the file name without copying it, so it must not outlive
// that string.
struct Where {
  const std::string& file;
  std::string path;
  [[noreturn]] void fail(const std::string& what) const {
    throw ScreenDataError(file + ": " + path + ": " + what);
  }
  Where at(const std::string& sub) const { return {file, path.empty() ? sub : path + "." + sub}; }
};

// The pointer leads into obj and lasts only as long as obj does. A member written as null is
// found, not absent, so the getters refuse it as the wrong type instead of using their default.
const json* member(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

std::string getString(const json& obj, const char* key, const Where& w, bool required = false) {
  const json* v = member(obj, key);
  if (!v) {
    if (required) w.at(key).fail("missing");
    return {};
  }
  if (!v->is_string()) w.at(key).fail("expected a text");
  return v->get<std::string>();
}

bool getBool(const json& obj, const char* key, bool def, const Where& w) {
  const json* v = member(obj, key);
  if (!v) return def;
  if (!v->is_boolean()) w.at(key).fail("expected true or false");
  return v->get<bool>();
}

// A whole number from `low` to `high`; larger JSON integers would wrap in an int.
int wholeNumber(const json& v, int low, int high, const Where& w) {
  int64_t n = 0;
  // The parser stores non-negative integers as unsigned. One above INT64_MAX would turn negative
  // in the int64_t below and might pass the lower limit, so it is ruled out first. A number
  // written as 3.0 is a floating one and is refused too.
  bool whole = v.is_number_integer() && (!v.is_number_unsigned() || v.get<uint64_t>() <= INT64_MAX);
  if (whole) n = v.get<int64_t>();
  if (!whole || n < low || n > high)
    w.fail("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           (v.is_number() ? ", found " + v.dump() : ""));
  return static_cast<int>(n);
}

int getInt(const json& obj, const char* key, int def, int low, int high, const Where& w) {
  const json* v = member(obj, key);
  return v ? wholeNumber(*v, low, high, w.at(key)) : def;
}

// A resource path that stays inside the data folder ("" when absent).
std::string getPath(const json& obj, const char* key, const Where& w) {
  std::string path = getString(obj, key, w);
  if (!path.empty())
    if (const char* outside = pathOutside(path)) w.at(key).fail(std::string(outside) + ": \"" + path + "\"");
  return path;
}

std::vector<std::string> getNames(const json& obj, const char* key, const Where& w) {
  std::vector<std::string> out;
  const json* v = member(obj, key);
  if (!v) return out;
  if (!v->is_array()) w.at(key).fail("expected a list of names");
  for (auto& e : *v) {
    if (!e.is_string()) w.at(key).fail("expected a list of names");
    out.push_back(e.get<std::string>());
  }
  return out;
}

Kind parseKind(const std::string& s, const Where& w) {
  static const std::pair<const char*, Kind> kinds[] = {
      {"group", Kind::Group}, {"panel", Kind::Panel}, {"label", Kind::Label},
      {"button", Kind::Button}, {"image", Kind::Image}, {"input", Kind::Input}};
  for (auto& [n, k] : kinds)
    if (s == n) return k;
  w.fail("unknown kind \"" + s + "\" (group, panel, label, button, image or input)");
}

// Parses a file's JSON; a number too large for a double is reported at its field.
json parseJson(const std::string& content, const Where& w) {
  // One Level for each object or list still open, outermost first. The parser's exception for a
  // number out of range does not name the field, so this stack supplies the path.
  struct Level {
    bool list;
    std::string key;   // of an object: the member being read
    size_t index = 0;  // of a list: the entry being read
  };
  std::vector<Level> levels;
  json::parser_callback_t track = [&levels](int, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    if (event == E::object_start || event == E::array_start) levels.push_back({event == E::array_start, {}});
    if (event == E::key) levels.back().key = parsed.get<std::string>();
    if (event == E::object_end || event == E::array_end) levels.pop_back();
    // An index moves on only when its entry is complete, so during an entry it is that entry's
    // own. In {"elements": [{}, {"rect": [0, 1e999]}]} the end of {} makes the outer index 1 and
    // the value 0 makes the inner one 1; 1e999 then stops the parser, and the levels read
    // elements[1].rect[1].
    if ((event == E::value || event == E::object_end || event == E::array_end) && !levels.empty() &&
        levels.back().list)
      ++levels.back().index;
    return true;
  };
  try {
    // parse_error derives from json::exception, so its handler has to come first; otherwise a
    // syntax error would be reported as a number out of range.
    return json::parse(content, track);
  } catch (const json::parse_error& e) {
    throw ScreenDataError(w.file + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
  } catch (const json::exception&) {
    std::string path;
    for (auto& l : levels)
      path += l.list ? "[" + std::to_string(l.index) + "]" : (path.empty() ? "" : ".") + l.key;
    // No level is open when the whole file is just one number, so there is no field to name.
    if (path.empty()) throw ScreenDataError(w.file + ": a number out of range");
    w.at(path).fail("a number out of range");
  }
}

}  // namespace

// Lets Fragments read its block files with the same error messages as screen files.
json parseScreenJson(const std::string& content, const std::string& file) { return parseJson(content, Where{file, ""}); }

namespace {

// [x, y, width, height] in whole pixels: far beyond the 720 x 1280 layout, yet no sum or scaled
// value can overflow.
Rect getRect(const json& r, const Where& w, const std::string& key) {
  if (!r.is_array() || r.size() != 4 ||
      !std::all_of(r.begin(), r.end(), [](const json& n) { return n.is_number_integer(); }))
    w.at(key).fail("expected [x, y, width, height] in whole pixels");
  auto at = [&](int i) { return w.at(key + "[" + std::to_string(i) + "]"); };
  return {wholeNumber(r[0], -kFar, kFar, at(0)), wholeNumber(r[1], -kFar, kFar, at(1)),
          wholeNumber(r[2], 0, kFar, at(2)), wholeNumber(r[3], 0, kFar, at(3))};
}

// The rect of an element listed before, by name (null when there is none).
using RectOf = std::function<const Rect*(const std::string& name)>;

ElementData parseElement(const json& e, const Where& w, const RectOf& rectOf) {
  if (!e.is_object()) w.fail("expected an object");
  ElementData d;
  d.name = getString(e, "name", w, true);
  if (d.name.empty()) w.at("name").fail("empty name");
  Where ew{w.file, w.path + " (" + d.name + ")"};
  d.kind = parseKind(getString(e, "kind", ew, true), ew.at("kind"));
  d.parent = getString(e, "parent", ew);
  d.style = getString(e, "style", ew);
  // Where it is: a rect of the layout, a place in its parent ("at": from the parent's corner),
  // or, given neither, its style's place (the message's text, the back button).
  const json* r = member(e, "rect");
  const json* at = member(e, "at");
  if (r && at) ew.at("at").fail("give \"rect\" or \"at\", not both");
  if (at) {
    if (d.parent.empty()) ew.at("at").fail("\"at\" places an element in its parent, and it has none");
    const Rect* p = rectOf(d.parent);
    if (!p) ew.at("parent").fail("\"" + d.parent + "\" is not an element listed before this one");
    d.rect = getRect(*at, ew, "at");
    d.rect.x += p->x;
    d.rect.y += p->y;
    if (std::abs(d.rect.x) > kFar || std::abs(d.rect.y) > kFar) ew.at("at").fail("placed beyond the layout");
  } else if (r) {
    d.rect = getRect(*r, ew, "rect");
  } else if (const Rect* place = look::stylePlace(d.style)) {
    d.rect = *place;
  } else {
    ew.at("rect").fail(
        "expected [x, y, width, height] in whole pixels" +
        (d.style.empty() ? std::string() : " (style \"" + d.style + "\" has no place of its own)"));
  }
  d.visible = getBool(e, "visible", true, ew);
  d.overlay = getBool(e, "overlay", false, ew);
  d.text = getString(e, "text", ew);
  d.picture = getPath(e, "picture", ew);
  d.nav = getString(e, "nav", ew);
  d.hint = getString(e, "hint", ew);
  d.color = getString(e, "color", ew);
  d.fill = getString(e, "fill", ew);
  d.align = getString(e, "align", ew);
  d.fontSize = getInt(e, "size", 0, 0, kLargestFont, ew);
  d.digitsOnly = getBool(e, "digits", false, ew);
  if (const json* c = member(e, "onClick")) {
    if (!c->is_object()) ew.at("onClick").fail("expected {\"show\": [...], \"hide\": [...]}");
    d.clickShow = getNames(*c, "show", ew.at("onClick"));
    d.clickHide = getNames(*c, "hide", ew.at("onClick"));
  }
  if (const json* cs = member(e, "components")) {
    if (!cs->is_array()) ew.at("components").fail("expected a list");
    for (size_t i = 0; i < cs->size(); ++i) {
      Where cw = ew.at("components[" + std::to_string(i) + "]");
      const json& c = (*cs)[i];
      if (!c.is_object()) cw.fail("expected an object");
      ComponentData cd;
      cd.type = getString(c, "type", cw, true);
      for (auto& [k, v] : c.items()) {
        if (k == "type") continue;
        if (v.is_string()) cd.params[k] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean()) cd.params[k] = v.dump();
        else cw.at(k).fail("expected a text or a number");
      }
      d.components.push_back(std::move(cd));
    }
  }
  // Which names exist and where they lead is the game's: ScreenHost::check.
  if (!d.nav.empty() && d.kind != Kind::Button) ew.at("nav").fail("only a button can carry navigation");
  if ((!d.clickShow.empty() || !d.clickHide.empty()) && d.kind != Kind::Button)
    ew.at("onClick").fail("only a button has a click action");
  return d;
}

}  // namespace

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Group: return "group";
    case Kind::Panel: return "panel";
    case Kind::Label: return "label";
    case Kind::Button: return "button";
    case Kind::Image: return "image";
    case Kind::Input: return "input";
  }
  return "?";
}

const ElementData* ScreenData::element(const std::string& name) const {
  int i = indexOf(name);
  return i < 0 ? nullptr : &elements[static_cast<size_t>(i)];
}

int ScreenData::indexOf(std::string_view name) const {
  // NameHash and std::equal_to<> allow the search with a string_view, without building a string
  // for each lookup.
  auto it = byName.find(name);
  return it == byName.end() ? -1 : it->second;
}

const std::string& ScreenData::text(const std::string& key) const {
  auto it = texts.find(key);
  // A missing text throws, unlike a missing number or list, which gives the caller's fallback or
  // an empty list.
  if (it == texts.end()) throw ScreenDataError(file + ": texts." + key + ": missing");
  return it->second;
}

double ScreenData::value(const std::string& key, double fallback) const {
  auto it = numbers.find(key);
  return it == numbers.end() ? fallback : it->second;
}

const std::vector<std::string>& ScreenData::list(const std::string& key) const {
  // Static because a reference is returned; a local vector would be gone by the time the caller
  // reads it.
  static const std::vector<std::string> none;
  auto it = lists.find(key);
  return it == lists.end() ? none : it->second;
}

namespace {
ScreenData parseScreen(const std::string& content, const std::string& file, const DataFiles& files,
                       const Fragments* fragments) {
  Where w{file, ""};
  json root = parseJson(content, w);
  if (!root.is_object()) throw ScreenDataError(file + ": expected a JSON object");
  ScreenData d;
  d.file = file;
  const json* num = member(root, "number");
  if (!num || !num->is_number_integer()) w.at("number").fail("missing or not a whole number");
  d.number = wholeNumber(*num, 0, kLastScreen, w.at("number"));
  d.className = getString(root, "class", w, true);
  d.background = getPath(root, "background", w);

  if (const json* t = member(root, "texts")) {
    if (!t->is_object()) w.at("texts").fail("expected an object of text files");
    for (auto& [k, v] : t->items()) {
      if (!v.is_string()) w.at("texts." + k).fail("expected a file name");
      const std::string& name = v.get_ref<const std::string&>();
      std::string why;
      std::optional<std::string> body = files.named(name, why);
      if (!body) w.at("texts." + k).fail("cannot read " + name + (why.empty() ? "" : ": " + why));
      d.texts[k] = std::move(*body);
    }
  }
  if (const json* n = member(root, "numbers")) {
    if (!n->is_object()) w.at("numbers").fail("expected an object");
    for (auto& [k, v] : n->items()) {
      if (!v.is_number() || std::abs(v.get<double>()) > kLargestNumber)
        w.at("numbers." + k).fail("expected a number from -1000000 to 1000000");
      d.numbers[k] = v.get<double>();
    }
  }
  if (const json* l = member(root, "lists")) {
    if (!l->is_object()) w.at("lists").fail("expected an object");
    for (auto& [k, v] : l->items()) d.lists[k] = getNames(*l, k.c_str(), w.at("lists"));
  }

  const json* listed = member(root, "elements");
  if (!listed || !listed->is_array()) w.at("elements").fail("missing or not a list");
  // Blocks written once: loaded here when the caller has not (tests parse single files).
  std::optional<Fragments> own;
  if (!fragments) fragments = &own.emplace(Fragments::load(files));
  const json expanded = fragments->expand(*listed, file);
  const json* els = &expanded;
  std::set<std::string> seen;
  const RectOf rectOf = [&d](const std::string& name) -> const Rect* {
    const ElementData* e = d.element(name);
    return e ? &e->rect : nullptr;
  };
  for (size_t i = 0; i < els->size(); ++i) {
    Where ew = w.at("elements[" + std::to_string(i) + "]");
    ElementData e = parseElement((*els)[i], ew, rectOf);
    Where named{file, ew.path + " (" + e.name + ")"};
    // A parent listed before its child: no element can be its own ancestor.
    if (e.parent == e.name) named.at("parent").fail("an element cannot be its own parent");
    if (!e.parent.empty() && !seen.count(e.parent))
      named.at("parent").fail("\"" + e.parent + "\" is not an element listed before this one");
    if (!seen.insert(e.name).second) named.fail("duplicate element name \"" + e.name + "\"");
    d.byName.emplace(e.name, static_cast<int>(i));
    d.elements.push_back(std::move(e));
  }
  for (size_t i = 0; i < d.elements.size(); ++i) {
    const auto& e = d.elements[i];
    for (auto* names : {&e.clickShow, &e.clickHide})
      for (auto& n : *names)
        if (!seen.count(n))
          w.at("elements[" + std::to_string(i) + "] (" + e.name + ").onClick")
              .fail("no element named \"" + n + "\"");
  }
  return d;
}
}  // namespace

ScreenData ScreenCatalog::parse(const std::string& content, const std::string& file,
                                const std::string& dataDir) {
  // Without fragments given, parseScreen loads the blocks from the same folder itself.
  return parseScreen(content, file, *diskFiles(dataDir), nullptr);
}

namespace {
std::vector<std::string> screenFiles(const DataFiles& files) {
  std::string error;
  std::optional<std::vector<std::string>> found = files.jsonFiles("screens", error);
  if (!found) throw ScreenDataError(error);
  return *found;
}

// The number a screen file begins with ({"number": N, ...}), or -1 when it begins otherwise.
int leadingNumber(const std::string& text) {
  // Reads just the start of the text, so that loadFirst can pass over other screens without
  // parsing them. With { "number": 17, ... it takes the brace, the key and the colon and returns
  // 17; a file that puts another member first gives -1 even if it has a number later.
  size_t i = 0;
  auto blank = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
  };
  auto take = [&](std::string_view word) {
    blank();
    // i never passes the end of the text: blank stops there and only matched characters are added.
    // compare would throw for a position beyond it.
    if (text.compare(i, word.size(), word) != 0) return false;
    i += word.size();
    return true;
  };
  if (!take("{") || !take("\"number\"") || !take(":")) return -1;
  blank();
  int n = 0;
  size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Also keeps n at 999 or less, so a long row of digits cannot overflow it.
    if (i - start == 3) return -1;  // no screen number has four digits
    n = n * 10 + (text[i++] - '0');
  }
  return i == start ? -1 : n;
}
}  // namespace

void ScreenCatalog::add(std::shared_ptr<ScreenData> d) {
  // Checked before anything is stored, so a duplicate leaves both containers as they were.
  if (byNumber_.count(d->number))
    throw ScreenDataError(d->file + ": number: screen " + std::to_string(d->number) + " is also in " +
                          byNumber_[d->number]->file);
  // The plain pointer is taken before d is moved away. The object is owned by screens_ and does
  // not move when that vector grows.
  byNumber_[d->number] = d.get();
  screens_.push_back(std::move(d));
}

ScreenCatalog ScreenCatalog::load(const std::string& dataDir) { return load(diskFiles(dataDir)); }

ScreenCatalog ScreenCatalog::load(std::shared_ptr<const DataFiles> files) {
  ScreenCatalog cat;
  cat.files_ = std::move(files);
  cat.complete();
  return cat;
}

ScreenCatalog ScreenCatalog::loadFirst(std::shared_ptr<const DataFiles> files, int number) {
  ScreenCatalog cat;
  cat.files_ = std::move(files);
  cat.completed_ = false;
  for (auto& rel : screenFiles(*cat.files_)) {
    std::string why;
    std::optional<std::string> content = cat.files_->listed(rel, why);
    if (!content || leadingNumber(*content) != number) continue;
    Fragments fragments = Fragments::load(*cat.files_);
    cat.add(std::make_shared<ScreenData>(parseScreen(*content, rel, *cat.files_, &fragments)));
    return cat;
  }
  cat.complete();
  return cat;
}

void ScreenCatalog::complete() {
  Fragments fragments = Fragments::load(*files_);
  // Every block is checked, also one no screen uses yet.
  for (auto& [name, block] : fragments.blocks()) {
    std::map<std::string, Rect> rects;
    const RectOf rectOf = [&rects](const std::string& n) -> const Rect* {
      auto it = rects.find(n);
      return it == rects.end() ? nullptr : &it->second;
    };
    for (size_t i = 0; i < block.second.size(); ++i) {
      ElementData e =
          parseElement(block.second[i], Where{block.first, "elements[" + std::to_string(i) + "]"}, rectOf);
      rects[e.name] = e.rect;
    }
  }
  std::set<std::string> loaded;  // the first screen's file, when loadFirst read it
  for (auto& s : screens_) loaded.insert(s->file);
  for (auto& rel : screenFiles(*files_)) {
    if (loaded.count(rel)) continue;
    std::string why;
    std::optional<std::string> content = files_->listed(rel, why);
    if (!content) throw ScreenDataError(rel + ": cannot be read: " + why);
    add(std::make_shared<ScreenData>(parseScreen(*content, rel, *files_, &fragments)));
  }
  completed_ = true;
}

ScreenCatalog ScreenCatalog::of(std::vector<ScreenData> screens) {
  ScreenCatalog cat;
  for (auto& s : screens) {
    auto d = std::make_shared<ScreenData>(std::move(s));
    // Does not go through add: when two given screens share a number, find returns the later one
    // and all() still holds both.
    cat.byNumber_[d->number] = d.get();
    cat.screens_.push_back(std::move(d));
  }
  return cat;
}

const ScreenData* ScreenCatalog::find(int number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? nullptr : it->second;
}

}  // namespace cy
