#include "platform/describe.hpp"

#include <algorithm>

namespace cy {

std::vector<Described> describeScreen(const Ui& ui, const Ui* notice) {
  std::vector<Described> out;
  auto add = [&](const Element& e, bool fromNotice) {
    if (!e.visible() || e.kind() == Kind::Group) return;
    const bool picture = e.kind() == Kind::Image;
    const std::string& shows = picture ? e.picture() : e.text();
    if ((e.kind() == Kind::Label || picture) && shows.empty()) return;
    Described d;
    d.kind = e.kind();
    d.notice = fromNotice;
    d.name = e.name();
    d.text = shows;
    if (e.kind() == Kind::Button) {
      d.second = e.badge();
      d.unavailable = e.unavailable();
    }
    d.rect = e.data().rect;
    out.push_back(std::move(d));
  };
  for (const auto& e : ui.elements()) add(*e, false);
  // Top to bottom, then left to right; elements at one place keep their order in the data.
  std::stable_sort(out.begin(), out.end(), [](const Described& a, const Described& b) {
    return a.rect.y != b.rect.y ? a.rect.y < b.rect.y : a.rect.x < b.rect.x;
  });
  if (notice)
    for (const auto& e : notice->elements()) add(*e, true);
  return out;
}

std::vector<Element*> reachableControls(Ui& ui) {
  std::vector<Element*> out;
  for (const Described& d : describeScreen(ui)) {
    if (d.kind != Kind::Button && d.kind != Kind::Input) continue;
    Element* e = ui.find(d.name);
    if (e && ui.hit(d.rect.x + d.rect.w / 2, d.rect.y + d.rect.h / 2) == e) out.push_back(e);
  }
  return out;
}

const Element* backTarget(Ui& ui) {
  for (const auto& e : ui.elements())
    if (e->visible() && e->kind() == Kind::Panel && e->data().style == "message") return e.get();
  for (const auto& e : ui.elements()) {
    if (!e->visible() || e->kind() != Kind::Button || e->data().style != "back") continue;
    const Rect& r = e->data().rect;
    if (ui.hit(r.x + r.w / 2, r.y + r.h / 2) == e.get()) return e.get();
  }
  return nullptr;
}

std::string quoted(std::string_view text) {
  const bool bare = !text.empty() && text.find_first_of(" \t\n\r\"\\|") == std::string_view::npos &&
                    text.find("\xE3\x80\x80") == std::string_view::npos;  // U+3000, the wide blank
  if (bare) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + '"';
}

std::string describeLine(const Described& d) {
  std::string line = d.notice ? "notice" : kindName(d.kind);
  line += " | " + d.name + " | " + quoted(d.text);
  if (d.kind == Kind::Button && !d.notice) line += " | " + quoted(d.second);
  if (!d.unavailable.empty()) line += " | unavailable: " + quoted(d.unavailable);
  return line;
}

}  // namespace cy
