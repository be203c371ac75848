#include "platform/look/compose.hpp"

#include <algorithm>
#include <span>

#include "platform/notice.hpp"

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
    // The setting and box match those addText() uses for the typed text, so both read the same
    // layout. It has at least one line, which makes back() valid.
    const TextLayout& l = layouter.layout(text, setting, tb.w, tb.h);
    size = l.size;
    w = l.widths.back();
    lineTop = (tb.h - l.height) / 2 + static_cast<int>(l.lines.size() - 1) * l.lineSkip;
    if (look.align == HAlign::Center) w += (tb.w - l.widths.back()) / 2;
  } else {
    lineTop = (tb.h - size * 6 / 5) / 2;
  }
  // The bar is 3 wide, so tb.w - 3 keeps it inside a full field. An empty field with a text box 72
  // high at size 36 gets a bar 43 high, 14 below the top.
  return {tb.x + std::min(w + 2, tb.w - 3), tb.y + std::max(0, lineTop), 3, size * 6 / 5};
}

// The badge's lines, each centred in its line box, the parts the player lacks in the refusals'
// red. A line too wide for the badge is set smaller, down to 16 px, never cut.
void addBadge(DrawList& out, TextLayouter& layouter, const Element& e, const BadgeLayout& b) {
  const std::string& text = e.badge();
  std::vector<std::pair<size_t, size_t>> lines;  // begin, end
  for (size_t at = 0;;) {
    size_t nl = text.find('\n', at);
    lines.emplace_back(at, nl == std::string::npos ? text.size() : nl);
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  int size = b.badgeStyle.size;
  for (; size > 16; --size) {
    bool fits = true;
    for (auto [from, to] : lines)
      fits = fits && layouter.width(std::string_view(text).substr(from, to - from), size, false) <= b.badge.w;
    if (fits) break;
  }
  const int height = layouter.height(size);
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto [from, to] = lines[i];
    // The line's pieces: plain, marked, plain...
    std::vector<std::pair<size_t, bool>> cuts{{from, false}};
    for (const TextSpan& m : e.badgeMarks()) {
      const size_t a = std::max<size_t>(m.at, from), z = std::min<size_t>(m.at + m.size, to);
      if (a >= z) continue;
      cuts.emplace_back(a, true);
      cuts.emplace_back(z, false);
    }
    cuts.emplace_back(to, false);
    struct Piece {
      std::string_view text;
      bool marked;
      int w;
    };
    std::vector<Piece> ps;
    int total = 0;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      if (cuts[k + 1].first <= cuts[k].first) continue;
      std::string_view t = std::string_view(text).substr(cuts[k].first, cuts[k + 1].first - cuts[k].first);
      ps.push_back({t, cuts[k].second, layouter.width(t, size, false)});
      total += ps.back().w;
    }
    const Rect box{b.badge.x, b.badge.y + static_cast<int>(i) * b.lineHeight, b.badge.w, b.lineHeight};
    int x = box.x + std::max(0, (box.w - total) / 2);
    for (const Piece& p : ps) {
      TextDraw& t = std::get<TextDraw>(out.emplace_back(std::in_place_type<TextDraw>));
      t.clip = box;
      t.size = size;
      t.lineSkip = lineSkip(size);
      t.height = height;
      t.fits = total <= box.w;
      t.color = p.marked ? kLackingColor : b.badgeStyle.text;
      t.top = box.y + (box.h - height) / 2;
      t.runs.push_back({std::string(p.text), x, t.top, p.w, 0, false});
      x += p.w;
    }
  }
}

void addButton(DrawList& out, TextLayouter& layouter, const Element& e, const Style& style, bool pressed) {
  const ElementData& d = e.data();
  const bool dim = !e.unavailable().empty();
  const Style s = dim ? unavailable(style) : style;
  Rect rect = d.rect;
  if (pressed) rect.y += s.pressOffset;
  bool hasPicture = !e.picture().empty();
  if (!hasPicture || !d.style.empty()) addBox(out, rect, s, pressed, false);
  if (hasPicture)
    addPicture(out, e.picture(), d.style.empty() ? rect : textBox(d, s), false, pressed || dim ? 200 : 255);
  Rect tb = textBox(d, s);
  if (pressed) tb.y += s.pressOffset;
  TextLook look = textLook(s);
  look.align = d.align.empty() ? HAlign::Center : s.align;
  look.valign = VAlign::Middle;
  if (e.badge().empty()) {
    addText(out, layouter, e.text(), look, tb);
    return;
  }
  const int lines = 1 + static_cast<int>(std::count(e.badge().begin(), e.badge().end(), '\n'));
  BadgeLayout b = badgeLayout(tb, s, lines);
  if (dim) b.badgeStyle.text.a = 185;
  addText(out, layouter, e.text(), look, b.label);
  addBadge(out, layouter, e, b);
}

// The keyboard's mark: a teal ring just outside the button, clear of its own outline and shadow.
void addRing(DrawList& out, const Rect& r, const Style& s) {
  constexpr int kGap = 6, kWidth = 5;
  BoxDraw& b = std::get<BoxDraw>(out.emplace_back(std::in_place_type<BoxDraw>));
  const int g = kGap + kWidth;
  b.rect = {r.x - g, r.y - g, r.w + 2 * g, r.h + 2 * g + (s.shadow ? 6 : 0)};
  b.radius = s.radius < 0 ? -1 : s.radius + g;
  b.fill = {0, 0, 0, 0};
  b.outline = palette::tealDark;
  b.outlineWidth = kWidth;
}

void addInput(DrawList& out, TextLayouter& layouter, const Element& e, const Style& s, const Marks& m) {
  const ElementData& d = e.data();
  bool focused = m.focused == &e;
  // Refusal wins over focus: passing false for focused keeps addBox() from replacing the refusal
  // outline with the teal one.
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
    // The caret follows the typed text's look, not the hint's colour and capped size.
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
    case Kind::Button:
      addButton(out, layouter, e, s, m.pressed == &e);
      if (m.selected == &e) addRing(out, d.rect, s);
      break;
    case Kind::Input:
      addInput(out, layouter, e, s, m);
      if (m.selected == &e) addRing(out, d.rect, s);
      break;
    case Kind::Group: break;
  }
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int64_t overlapArea(const Rect& a, const Rect& b) {
  const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? int64_t{w} * h : 0;
}

// A long press's card: the button's name and the whole of what it does, beside the button
// (below it where there is room, else above), over everything.
void addCard(DrawList& out, TextLayouter& layouter, const Element& e) {
  constexpr int kX = 40, kW = 640, kPad = 32, kTitle = 44, kHint = 34;
  const std::string body = e.detail();
  TextLook title;
  title.size = 32;
  title.bold = true;
  title.color = palette::ink;
  title.align = HAlign::Left;
  TextLook text = title;
  text.size = 26;
  text.bold = false;
  text.valign = VAlign::Top;
  TextLook hint = text;
  hint.size = 22;
  hint.color = palette::hint;
  hint.align = HAlign::Right;
  hint.valign = VAlign::Middle;
  const int textW = kW - 2 * kPad;
  const TextLayout& l = layouter.layout(body, TextSetting{text.size, false, 0, false}, textW, kLayoutH);
  const int bodyH = body.empty() ? 0 : l.height;
  const int h = kPad + kTitle + 10 + bodyH + 8 + kHint + kPad / 2;
  const Rect& r = e.data().rect;
  int y = r.y + r.h + 16;
  if (y + h > kLayoutH - 20) y = r.y - 16 - h;
  if (y < 120) y = std::max(0, (kLayoutH - h) / 2);
  BoxDraw& b = std::get<BoxDraw>(out.emplace_back(std::in_place_type<BoxDraw>));
  b.rect = {kX, y, kW, h};
  b.radius = 24;
  b.fill = palette::paper;
  b.outline = palette::ink;
  b.outlineWidth = 4;
  b.shadowY = 10;
  b.blur = 14;
  std::string name = e.text();
  std::replace(name.begin(), name.end(), '\n', ' ');
  addText(out, layouter, name, title, {kX + kPad, y + kPad, textW, kTitle});
  addText(out, layouter, body, text, {kX + kPad, y + kPad + kTitle + 10, textW, bodyH});
  addText(out, layouter, "轻点任意处关闭", hint, {kX + kPad, y + h - kPad / 2 - kHint, textW, kHint});
}

}  // namespace

std::vector<Rect> coveredByText(const Ui& ui, const DrawList& screen) {
  std::vector<Rect> out;
  for (const Draw& d : screen) {
    const auto* t = std::get_if<TextDraw>(&d);
    if (!t) continue;
    for (const Run& r : t->runs) {
      // The run's line box, as far as the clip lets it show.
      const int x0 = std::max(r.x, t->clip.x),
                x1 = std::min(r.x + r.w + 2 * t->outline, t->clip.x + t->clip.w);
      const int y0 = std::max(r.y, t->clip.y), y1 = std::min(r.y + t->lineSkip, t->clip.y + t->clip.h);
      if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  for (const auto& e : ui.elements())
    if (e->kind() == Kind::Button && e->visible()) out.push_back(e->data().rect);
  return out;
}

Rect noticePlace(std::span<const Rect> taken) {
  constexpr int kMargin = 6;  // kept clear around the notice
  const Rect* best = nullptr;
  int64_t bestCovered = 0;
  for (const Rect& place : kNoticePlaces) {
    const Rect around{place.x - kMargin, place.y - kMargin, place.w + 2 * kMargin, place.h + 2 * kMargin};
    int64_t covered = 0;
    for (const Rect& t : taken)
      if (overlaps(around, t)) covered += overlapArea(around, t);
    if (covered == 0) return place;
    if (!best || covered < bestCovered) {
      best = &place;
      bestCovered = covered;
    }
  }
  return *best;
}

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
    // A blank line adds no run but still takes up its lineSkip.
    if (l.lines[i].empty()) continue;
    // Stored widths leave the outline out, so both sides are added before aligning: width 92 with
    // outline 4, centred in a box of 200, starts 50 from the left.
    int lw = l.widths[i] + 2 * look.outline;
    int x = look.align == HAlign::Left    ? box.x
            : look.align == HAlign::Right ? box.x + box.w - lw
                                          : box.x + (box.w - lw) / 2;
    int y = t.top + static_cast<int>(i) * l.lineSkip;
    for (Piece& p : pieces(l.lines[i], look.bold)) {
      // Measure before the text is moved into the run. width() leaves the cached layouts alone, so
      // l stays valid through the loop.
      int w = layouter.width(p.text, l.size, p.bold);
      t.runs.push_back({std::move(p.text), x, y, w, static_cast<int>(i), p.bold});
      x += w;
    }
  }
}

namespace {

// The notice's elements over the screen; its toast where it covers none of the screen's words
// and buttons.
void composeNotice(const Ui* ui, const Ui& notice, TextLayouter& layouter, DrawList& out) {
  std::vector<Rect> taken;
  if (ui) taken = coveredByText(*ui, out);
  for (const auto& e : notice.elements()) {
    if (!e->visible()) continue;
    if (e->kind() != Kind::Label || e->data().rect != kNoticePlaces[0]) {
      addElement(out, layouter, *e, Marks{});
      continue;
    }
    // The toast stands where it covers none of the screen's words and buttons.
    ElementData placed = e->data();
    placed.rect = noticePlace(taken);
    const Style s = styleFor(placed);
    addBox(out, placed.rect, s, false, false);
    addText(out, layouter, e->text(), textLook(s), textBox(placed, s));
  }
}

}  // namespace

void compose(const Ui* ui, const Ui* notice, const Marks& marks, TextLayouter& layouter, DrawList& out) {
  out.clear();
  if (ui) {
    if (!ui->data().background.empty())
      out.push_back(PictureDraw{ui->data().background, {0, 0, kLayoutW, kLayoutH}, true, 255, true});
    for (const auto& e : ui->elements())
      if (e->visible()) addElement(out, layouter, *e, marks);
  }
  if (notice) composeNotice(ui, *notice, layouter, out);
  if (marks.card) addCard(out, layouter, *marks.card);
}

}  // namespace cy::look
