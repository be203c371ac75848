#include "platform/look/cover.hpp"

#include "platform/look/style.hpp"

namespace cy::look {
namespace {

bool isStat(const ElementData& e) { return e.kind == Kind::Label && e.style == "statval"; }
// Words a player must read: a button's, a stat value.
bool isWords(const ElementData& e) { return e.kind == Kind::Button || isStat(e); }
// What draws something over what lies under it (a group draws nothing).
bool draws(const ElementData& e) { return e.kind != Kind::Group && !e.overlay; }

bool overlaps(const Rect& a, const Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

std::string fault(const ElementData& over, const ElementData& under) {
  return over.name + " covers the words of " + (isStat(under) ? "the stat value " : "the button ") +
         under.name + " (mark it \"overlay\": true if it is meant to)";
}

}  // namespace

Shown showing(const ScreenData& data, const Shown& visible) {
  Shown out(data.elements.size(), false);
  for (size_t i = 0; i < data.elements.size(); ++i) {
    const ElementData& e = data.elements[i];
    const int parent = e.parent.empty() ? -1 : data.indexOf(e.parent);
    out[i] = i < visible.size() && visible[i] && (parent < 0 || out[static_cast<size_t>(parent)]);
  }
  return out;
}

Shown shownAtOpening(const ScreenData& data) {
  Shown visible;
  for (const ElementData& e : data.elements) visible.push_back(e.visible);
  return showing(data, visible);
}

std::string covering(const ScreenData& data, const Shown& shown, const Shown& over) {
  const auto& els = data.elements;
  for (size_t i = 0; i < els.size(); ++i) {
    if (!shown[i] || !isWords(els[i])) continue;
    const Rect words = textBox(els[i], styleFor(els[i]));
    for (size_t j = i + 1; j < els.size(); ++j)
      if (shown[j] && (over.empty() || over[j]) && draws(els[j]) && overlaps(els[j].rect, words))
        return fault(els[j], els[i]);
  }
  return {};
}

std::string coveringStats(const ScreenData& data) {
  const auto& els = data.elements;
  for (size_t i = 0; i < els.size(); ++i) {
    if (!isStat(els[i])) continue;
    const Rect words = textBox(els[i], styleFor(els[i]));
    for (size_t j = i + 1; j < els.size(); ++j)
      if (draws(els[j]) && overlaps(els[j].rect, words)) return fault(els[j], els[i]);
  }
  return {};
}

}  // namespace cy::look
