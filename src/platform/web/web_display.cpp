#include "platform/web/web_display.hpp"

#include <algorithm>
#include <cmath>

#include "platform/look/style.hpp"  // the look of each style, shared with the window backend

namespace cy::web {
namespace {

using look::HAlign;
using look::Rgba;
using look::Style;
using look::VAlign;

page::Color color(Rgba c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}

int align(HAlign a) { return a == HAlign::Left ? 0 : a == HAlign::Center ? 1 : 2; }
int valign(VAlign v) { return v == VAlign::Top ? 0 : v == VAlign::Middle ? 1 : 2; }

void box(const Rect& rect, const Style& s, bool pressed, bool focused) {
  Rgba fill = pressed ? s.fillPressed : s.fill;
  Rgba outline = focused ? look::palette::tealDark : s.outline;
  int ow = s.outlineWidth;
  if (focused) ow = std::max(ow, 6);
  int shadowY = 0, blur = 0;
  if (s.shadow) {
    // Buttons cast a short, firm shadow that shrinks while pressed; panels a soft one.
    bool button = s.pressOffset > 0;
    shadowY = button ? (pressed ? 2 : 6) : 10;
    blur = button ? 3 : 14;
  }
  page::box(rect, s.radius, color(fill), color(outline), ow, shadowY, blur);
}

page::TextArgs args(const Style& s) {
  page::TextArgs a;
  a.size = s.size;
  a.bold = s.bold;
  a.outline = s.textOutline;
  a.color = color(s.text);
  a.align = align(s.align);
  a.valign = valign(s.valign);
  return a;
}

}  // namespace

Element* WebDisplay::Ref::get(Ui* cur) const {
  if (!cur || cur != ui || name.empty()) return nullptr;
  return cur->find(name);
}

Element* WebDisplay::pressed(Ui* ui) const {
  Element* e = press_.get(ui);
  if (!e || !down_ || !e->visible()) return nullptr;
  return ui->hit(x_, y_) == e ? e : nullptr;
}

Element* WebDisplay::focused(Ui* ui) const {
  Element* e = focus_.get(ui);
  return e && e->kind() == Kind::Input && e->visible() ? e : nullptr;
}

Element* WebDisplay::refusing(Ui* ui) const {
  Element* e = refused_.get(ui);
  return e && page::nowMs() - refusedMs_ < look::kRefusalFlashMs ? e : nullptr;
}

std::optional<std::string> WebDisplay::editedText(const ScreenHost& host, const std::string& before,
                                                  const std::string& after) const {
  const Element* f = focused(host.ui());
  if (!f) return after;  // nothing is edited: the game will not take it anyway
  return cy::editedText(f->data(), before, after);
}

const Element* WebDisplay::fieldAt(const ScreenHost& host, int x, int y) {
  Ui* ui = host.ui();
  Element* e = ui ? ui->hit(x, y) : nullptr;
  return e && e->kind() == Kind::Input ? e : nullptr;
}

void WebDisplay::focus(Element* e, Ui* ui) {
  if (focus_.get(ui) == e) return;
  // From one field to the next the page's field stays up (and the keyboard with it).
  unfocus(ui, true, false);
  focus_ = {ui, e->name()};
  focusMs_ = page::nowMs();
  page::beginEdit(e->data().rect, e->text(), e->data().digitsOnly);
}

void WebDisplay::unfocus(Ui* ui, bool notify, bool closePage) {
  if (focus_.name.empty()) return;
  Element* e = focus_.get(ui);
  focus_ = {};
  if (closePage) page::endEdit();
  if (e && notify) e->endEdit();
}

// The page's field holds the whole text: the element takes it whole or refuses it (a
// character it does not take, an amount too large), and the page's field is set back to
// what the element holds.
void WebDisplay::typed(Element& e, Ui* ui, const std::string& value) {
  if (!e.edit(value)) {
    refused_ = {ui, e.name()};
    refusedMs_ = page::nowMs();
  }
  if (e.text() != value) page::setEditValue(e.text());
}

bool WebDisplay::poll(ScreenHost& host, PointerInput& out) {
  for (page::Event e = page::nextEvent(); e.kind != page::EventKind::None; e = page::nextEvent())
    queue_.push_back(std::move(e));
  Ui* ui = host.ui();
  // A field that went away or was hidden ends its editing.
  if (!focus_.name.empty() && !focused(ui)) unfocus(ui, focus_.get(ui) != nullptr);
  while (!queue_.empty()) {
    page::EventKind k = queue_.front().kind;
    // One press or one release per frame; the rest waits for the next one.
    if ((k == page::EventKind::Down || k == page::EventKind::Up) && !out.takesEdge()) break;
    page::Event e = std::move(queue_.front());
    queue_.pop_front();
    handle(e, host, out);
  }
  return true;
}

void WebDisplay::handle(const page::Event& e, ScreenHost& host, PointerInput& out) {
  Ui* ui = host.ui();
  switch (e.kind) {
    case page::EventKind::Typed:
      if (Element* f = focused(ui)) typed(*f, ui, e.text);
      return;
    case page::EventKind::EndEdit: unfocus(ui, true); return;
    case page::EventKind::Refused:
      if (Element* f = focused(ui)) {
        refused_ = {ui, f->name()};
        refusedMs_ = page::nowMs();
      }
      return;
    case page::EventKind::Move:
      x_ = e.x;
      y_ = e.y;
      return;
    case page::EventKind::Down: {
      x_ = e.x;
      y_ = e.y;
      Element* over = ui ? ui->hit(x_, y_) : nullptr;
      down_ = true;
      out.down = true;
      out.over = over;
      press_ = over && over->kind() == Kind::Button ? Ref{ui, over->name()} : Ref{};
      if (over && over->kind() == Kind::Input) focus(over, ui);
      else unfocus(ui, true);
      return;
    }
    case page::EventKind::Up: {
      x_ = e.x;
      y_ = e.y;
      down_ = false;
      out.up = true;
      out.over = ui ? ui->hit(x_, y_) : nullptr;
      press_ = {};
      return;
    }
    case page::EventKind::Back: {
      const Element* t = ui ? backTarget(*ui) : nullptr;
      if (t) {
        // A tap on it, as a finger would make: pressed first, released in the same place.
        const Rect& r = t->data().rect;
        int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        queue_.push_front({page::EventKind::Up, cx, cy, {}});
        queue_.push_front({page::EventKind::Down, cx, cy, {}});
      }
      page::backDone(t != nullptr);
      return;
    }
    case page::EventKind::None: return;
  }
}

// Where the back gesture taps: an open message (any tap closes it), else the screen's shown
// back button when nothing covers it.
const Element* WebDisplay::backTarget(Ui& ui) {
  for (const auto& e : ui.elements())
    if (e->visible() && e->kind() == Kind::Panel && e->data().style == "message") return e.get();
  for (const auto& e : ui.elements()) {
    if (!e->visible() || e->kind() != Kind::Button || e->data().style != "back") continue;
    const Rect& r = e->data().rect;
    if (ui.hit(r.x + r.w / 2, r.y + r.h / 2) == e.get()) return e.get();
  }
  return nullptr;
}

void WebDisplay::element(const Element& e, const Key& k) {
  const ElementData& d = e.data();
  if (d.kind == Kind::Group) return;
  Style s = look::styleFor(d);
  bool pressed = k.pressed == &e;
  Rect rect = d.rect;
  if (pressed) rect.y += s.pressOffset;
  page::TextArgs a = args(s);
  switch (d.kind) {
    case Kind::Panel:
      if (s.box) box(rect, s, false, false);
      if (!e.picture().empty()) page::picture(e.picture(), rect, false, 255);
      break;
    case Kind::Label:
      if (s.box) box(rect, s, false, false);
      if (!e.picture().empty()) page::picture(e.picture(), rect, false, 255);
      page::text(e.text(), look::textBox(d, s), a);
      break;
    case Kind::Image: page::picture(e.picture(), rect, false, 255); break;
    case Kind::Button: {
      bool hasPicture = !e.picture().empty();
      if (!hasPicture || !d.style.empty()) box(rect, s, pressed, false);
      if (hasPicture) page::picture(e.picture(), d.style.empty() ? rect : look::textBox(d, s), false, pressed ? 200 : 255);
      Rect tb = look::textBox(d, s);
      if (pressed) tb.y += s.pressOffset;
      a.align = d.align.empty() ? 1 : align(s.align);
      a.valign = 1;
      if (e.badge().empty()) {
        page::text(e.text(), tb, a);
        break;
      }
      look::BadgeLayout b = look::badgeLayout(tb, s);
      page::text(e.text(), b.label, a);
      page::text(e.badge(), b.badge, args(b.badgeStyle));
      break;
    }
    case Kind::Input: {
      bool isFocused = k.focused == &e;
      if (k.refusing == &e) box(rect, look::refusing(s), false, false);
      else box(rect, s, false, isFocused);
      a.valign = 1;
      bool empty = e.text().empty();
      if (empty) {
        a.color = color(s.hint);
        a.size = std::min(a.size, 30);
      }
      a.caret = isFocused && k.caretOn ? (empty ? 2 : 1) : 0;
      page::text(empty ? d.hint : e.text(), look::textBox(d, s), a);
      break;
    }
    case Kind::Group: break;
  }
}

void WebDisplay::present(ScreenHost& host) {
  Ui* ui = host.ui();
  Key k{Element::revision(), ui, host.screenNumber(), pressed(ui), focused(ui), refusing(ui), false};
  if (k.focused) k.caretOn = std::fmod(page::nowMs() - focusMs_, 1060.0) < 530;
  if (drewOnce_ && k == drawn_ && !page::dirty()) return;  // nothing changed: the last frame stays up
  page::begin();
  page::background(ui ? ui->data().background : std::string());
  if (ui) {
    for (const auto& e : ui->elements())
      if (e->visible()) element(*e, k);
  }
  for (const auto& e : host.notice().ui().elements())
    if (e->visible()) element(*e, Key{});
  page::end();
  drawn_ = k;
  drewOnce_ = true;
  ++framesDrawn_;
}

double WebDisplay::pace() {
  double now = page::nowMs();
  double dt = lastMs_ < 0 ? 1.0 / 60 : (now - lastMs_) / 1000.0;
  lastMs_ = now;
  // A tab in the background gets no frames: its return is one long frame, cut to a quarter
  // second so timers do not all fall due at once.
  return std::clamp(dt, 0.0, 0.25);
}

bool WebDisplay::savePng(const std::string&, std::string& error) {
  error = "the browser build takes no pictures of the screen; use the browser's";
  return false;
}

}  // namespace cy::web
