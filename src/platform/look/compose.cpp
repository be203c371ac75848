#include "platform/look/compose.hpp"

#include <algorithm>

namespace cy::look {
namespace {

void addBox(DrawList& out, const Rect& rect, const Style& s, bool pressed, bool focused) {
  BoxDraw& b = std::get<BoxDraw>(out.emplace_back(std::in_place_type<BoxDraw>));
  b.rect = rect;
  b.radius = s.radius;
  b.fill = pressed ? s.fillPressed : s.fill;
  b.outline = focused ? palette::tealDark : s.outline;
  b.outlineWidth = focused ? std::max(s.outlineWidth, 6) : s.outlineWidth;
  b.toScreenTop = s.toScreenTop && rect.y <= 0;
  if (s.shadow) {
    // Buttons cast a short, firm shadow that shrinks while pressed; panels a soft one.
    bool button = s.pressOffset > 0;
    b.shadowY = button ? (pressed ? 2 : 6) : 10;
    b.blur = button ? 3 : 14;
  }
}

void addPicture(DrawList& out, const std::string& path, const Rect& rect, bool cover, int shade = 255) {
  if (!path.empty()) out.push_back(PictureDraw{path, rect, cover, shade});
}

TextLook textLook(const Style& s) {
  TextLook t;
  t.size = s.size;
  t.bold = s.bold;
  t.outline = s.textOutline;
  t.color = s.text;
  t.align = s.align;
  t.valign = s.valign;
  return t;
}

// After the typed text, on its last line; at the start of an empty field.
Rect caret(TextLayouter& layouter, const std::string& text, const TextLook& look, const Rect& tb,
           int styleSize) {
  int w = 0, lineTop = 0, size = styleSize;
  if (!text.empty()) {
    TextSetting setting{look.size, look.bold, look.outline, true};
    const TextLayout& l = layouter.layout(text, setting, tb.w, tb.h);
    size = l.size;
    w = l.widths.back();
    lineTop = (tb.h - l.height) / 2 + static_cast<int>(l.lines.size() - 1) * l.lineSkip;
    if (look.align == HAlign::Center) w += (tb.w - l.widths.back()) / 2;
  } else {
    lineTop = (tb.h - size * 6 / 5) / 2;
  }
  return {tb.x + std::min(w + 2, tb.w - 3), tb.y + std::max(0, lineTop), 3, size * 6 / 5};
}

void addButton(DrawList& out, TextLayouter& layouter, const Element& e, const Style& s, bool pressed) {
  const ElementData& d = e.data();
  Rect rect = d.rect;
  if (pressed) rect.y += s.pressOffset;
  bool hasPicture = !e.picture().empty();
  if (!hasPicture || !d.style.empty()) addBox(out, rect, s, pressed, false);
  if (hasPicture)
    addPicture(out, e.picture(), d.style.empty() ? rect : textBox(d, s), false, pressed ? 200 : 255);
  Rect tb = textBox(d, s);
  if (pressed) tb.y += s.pressOffset;
  TextLook look = textLook(s);
  look.align = d.align.empty() ? HAlign::Center : s.align;
  look.valign = VAlign::Middle;
  if (e.badge().empty()) {
    addText(out, layouter, e.text(), look, tb);
    return;
  }
  BadgeLayout b = badgeLayout(tb, s);
  addText(out, layouter, e.text(), look, b.label);
  TextLook small = textLook(b.badgeStyle);
  addText(out, layouter, e.badge(), small, b.badge);
}

void addInput(DrawList& out, TextLayouter& layouter, const Element& e, const Style& s, const Marks& m) {
  const ElementData& d = e.data();
  bool focused = m.focused == &e;
  if (m.refusing == &e)
    addBox(out, d.rect, refusing(s), false, false);
  else
    addBox(out, d.rect, s, false, focused);
  Rect tb = textBox(d, s);
  TextLook look = textLook(s);
  look.valign = VAlign::Middle;
  bool empty = e.text().empty();
  if (empty) {
    look.color = s.hint;
    look.size = std::min(look.size, 30);
  }
  addText(out, layouter, empty ? d.hint : e.text(), look, tb);
  if (focused && m.caretOn) {
    TextLook typed = textLook(s);
    typed.valign = VAlign::Middle;
    out.push_back(BarDraw{caret(layouter, e.text(), typed, tb, s.size), palette::ink});
  }
}

void addElement(DrawList& out, TextLayouter& layouter, const Element& e, const Marks& m) {
  const ElementData& d = e.data();
  Style s = styleFor(d);
  switch (d.kind) {
    case Kind::Panel:
    case Kind::Label:
      if (s.box) addBox(out, d.rect, s, false, false);
      addPicture(out, e.picture(), d.rect, false);
      if (d.kind == Kind::Label) addText(out, layouter, e.text(), textLook(s), textBox(d, s));
      break;
    case Kind::Image:
      // A picture over the whole layout is a backdrop, drawn as the screen's background is.
      if (d.rect == Rect{0, 0, kLayoutW, kLayoutH} && !e.picture().empty())
        out.push_back(PictureDraw{e.picture(), d.rect, true, 255, true});
      else
        addPicture(out, e.picture(), d.rect, false);
      break;
    case Kind::Button: addButton(out, layouter, e, s, m.pressed == &e); break;
    case Kind::Input: addInput(out, layouter, e, s, m); break;
    case Kind::Group: break;
  }
}

}  // namespace

void addText(DrawList& out, TextLayouter& layouter, const std::string& text, const TextLook& look,
             const Rect& box) {
  if (text.empty() || box.w <= 0 || box.h <= 0) return;
  TextSetting setting{look.size, look.bold, look.outline, true};
  const TextLayout& l = layouter.layout(text, setting, box.w, box.h);
  TextDraw& t = std::get<TextDraw>(out.emplace_back(std::in_place_type<TextDraw>));
  t.clip = box;
  t.size = l.size;
  t.outline = look.outline;
  t.lineSkip = l.lineSkip;
  t.height = l.height;
  t.fits = l.fits;
  t.color = look.color;
  t.outlineColor = look.outlineColor;
  t.top = box.y;
  bool atTop = look.valign == VAlign::Top || (look.valign == VAlign::TopIfLong && l.lines.size() > 1);
  if (!atTop) t.top += (box.h - l.height) / 2;
  if (!l.fits && t.top < box.y) t.top = box.y;  // clipped: keep the start readable
  for (size_t i = 0; i < l.lines.size(); ++i) {
    if (l.lines[i].empty()) continue;
    int lw = l.widths[i] + 2 * look.outline;
    int x = look.align == HAlign::Left    ? box.x
            : look.align == HAlign::Right ? box.x + box.w - lw
                                          : box.x + (box.w - lw) / 2;
    int y = t.top + static_cast<int>(i) * l.lineSkip;
    for (Piece& p : pieces(l.lines[i], look.bold)) {
      int w = layouter.width(p.text, l.size, p.bold);
      t.runs.push_back({std::move(p.text), x, y, w, static_cast<int>(i), p.bold});
      x += w;
    }
  }
}

void compose(const Ui* ui, const Ui* notice, const Marks& marks, TextLayouter& layouter, DrawList& out) {
  out.clear();
  if (ui) {
    if (!ui->data().background.empty())
      out.push_back(PictureDraw{ui->data().background, {0, 0, kLayoutW, kLayoutH}, true, 255, true});
    for (const auto& e : ui->elements())
      if (e->visible()) addElement(out, layouter, *e, marks);
  }
  if (notice)
    for (const auto& e : notice->elements())
      if (e->visible()) addElement(out, layouter, *e, Marks{});
}

}  // namespace cy::look
