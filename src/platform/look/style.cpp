#include "platform/look/style.hpp"

#include <algorithm>
#include <map>

namespace cy::look {
namespace {
using namespace palette;

// Shared base for the button styles. A positive pressOffset is also what makes the painter choose
// the short button shadow over the soft panel one. Padding and outline together inset the text by
// 18 at the sides and 10 above and below.
Style button(Rgba fill, Rgba pressed, Rgba text, int size, int radius) {
  Style s;
  s.box = true;
  s.fill = fill;
  s.fillPressed = pressed;
  s.outline = ink;
  s.outlineWidth = 4;
  s.radius = radius;
  s.shadow = true;
  s.pressOffset = 4;
  s.text = text;
  s.size = size;
  s.align = HAlign::Center;
  s.padX = 14;
  s.padY = 6;
  return s;
}

// Both fills are the same, so a panel style used on a button does not change colour when pressed.
// Padding stays 0 unless the caller sets it.
Style panel(Rgba fill, Rgba outline, int width, int radius, bool shadow) {
  Style s;
  s.box = true;
  s.fill = s.fillPressed = fill;
  s.outline = outline;
  s.outlineWidth = width;
  s.radius = radius;
  s.shadow = shadow;
  return s;
}

Style label(Rgba text, int size, HAlign align, VAlign valign, bool bold = false) {
  Style s;
  s.text = text;
  s.size = size;
  s.align = align;
  s.valign = valign;
  s.bold = bold;
  return s;
}

const std::map<std::string, Style>& styles() {
  static const std::map<std::string, Style> table = [] {
    std::map<std::string, Style> t;
    Rgba nightBar = night;
    nightBar.a = 255;
    t["statbar"] = panel(nightBar, ink, 0, 0, false);
    t["statbar"].toScreenTop = true;
    t["statcap"] = label(paper, 22, HAlign::Center, VAlign::Middle);
    t["statval"] = label(sun, 34, HAlign::Center, VAlign::Middle, true);
    t["message"] = panel(paper, ink, 4, 28, true);
    t["msg"] = label(ink, 30, HAlign::Left, VAlign::Top);
    t["notice"] = panel(paper, coral, 6, 32, true);
    t["noticetitle"] = label(coral, 40, HAlign::Center, VAlign::Middle, true);
    t["noticetext"] = label(ink, 30, HAlign::Left, VAlign::TopIfLong);
    t["action"] = button(coral, coralDark, paper, 32, 24);
    t["action"].bold = true;
    t["place"] = button(teal, tealDark, paper, 28, -1);
    t["place"].bold = true;
    t["back"] = button(paper, paperDark, ink, 32, 24);
    t["menu"] = button(night, nightLight, paper, 26, 20);
    t["choice"] = button(sun, sunDark, ink, 30, 24);
    Style in = panel(white, ink, 4, 16, false);
    in.text = ink;
    in.size = 36;
    in.padX = 20;
    in.caret = true;
    t["input"] = in;
    t["title"] = label(paper, 64, HAlign::Center, VAlign::Middle, true);
    t["title"].textOutline = 4;
    t["subtitle"] = label(paper, 32, HAlign::Center, VAlign::Middle);
    t["subtitle"].textOutline = 2;
    t["caption"] = label(ink, 24, HAlign::Left, VAlign::Middle);
    t["crawl"] = label(paper, 30, HAlign::Left, VAlign::Top);
    t["dialog"] = label(ink, 32, HAlign::Left, VAlign::Top);
    t["loading"] = label(paper, 32, HAlign::Center, VAlign::Middle);
    Rgba card = paper;
    card.a = 232;
    t["card"] = panel(card, ink, 0, 24, false);
    Style toast = panel(Rgba{0x2E, 0x2A, 0x3B, 225}, ink, 0, -1, true);
    toast.text = paper;
    toast.size = 28;
    toast.align = HAlign::Center;
    toast.padX = 24;
    t["toast"] = toast;
    Style plate = panel(paper, ink, 4, -1, true);  // the place's name under the stat bar
    plate.text = ink;
    plate.size = 30;
    plate.bold = true;
    plate.align = HAlign::Center;
    plate.padX = 16;
    t["placename"] = plate;
    return t;
  }();
  return table;
}

const std::map<std::string, Rect>& places() {
  static const std::map<std::string, Rect> table = {
      {"statbar", {0, 0, 720, 112}},
      {"message", {24, 860, 672, 380}},
      {"msg", {60, 930, 600, 290}},
      {"back", {24, 1168, 220, 96}},
  };
  return table;
}

// Used for an empty or unknown style name. Buttons and inputs borrow table entries, so those two
// keys must stay in the table or at() throws. Groups and images get a plain Style without a box.
Style fallback(Kind k) {
  switch (k) {
    case Kind::Panel: return panel(paper, ink, 4, 24, true);
    case Kind::Label: return label(ink, 28, HAlign::Left, VAlign::Middle);
    case Kind::Button: return styles().at("action");
    case Kind::Input: return styles().at("input");
    case Kind::Group:
    case Kind::Image: break;
  }
  return Style{};
}

// Derives a pressed fill at 82 percent of each channel, rounded down: 255 becomes 209. The product
// is computed as int, so it cannot overflow a byte, and alpha is kept.
Rgba darker(Rgba c) {
  auto d = [](uint8_t v) { return static_cast<uint8_t>(v * 82 / 100); };
  return {d(c.r), d(c.g), d(c.b), c.a};
}
}  // namespace

const Rect* stylePlace(const std::string& style) {
  auto it = places().find(style);
  return it == places().end() ? nullptr : &it->second;
}

bool parseColor(const std::string& text, Rgba& out) {
  static const std::map<std::string, Rgba> names = {{"ink", ink},
                                                    {"paper", paper},
                                                    {"coral", coral},
                                                    {"coral-dark", coralDark},
                                                    {"teal", teal},
                                                    {"teal-dark", tealDark},
                                                    {"sun", sun},
                                                    {"sky", sky},
                                                    {"sky-deep", skyDeep},
                                                    {"grass", grass},
                                                    {"grass-dark", grassDark},
                                                    {"blush", blush},
                                                    {"lavender", lavender},
                                                    {"night", night},
                                                    {"white", white}};
  // Names match exactly, including case; hex digits below may be of either case. On failure out is
  // left as it was.
  if (auto it = names.find(text); it != names.end()) {
    out = it->second;
    return true;
  }
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha starts opaque because the seven-character form never writes the fourth entry.
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 1; i < text.size(); i += 2) {
    int byte = 0;
    for (size_t j = i; j < i + 2; ++j) {
      char c = text[j];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      byte = byte * 16 + d;
    }
    // i runs over 1, 3, 5 and, with alpha, 7, giving indexes 0 to 3. In "#FF8A5B" the pair at 3 is
    // 8 * 16 + 10 = 138 and lands in green.
    v[(i - 1) / 2] = static_cast<uint8_t>(byte);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

Style styleFor(const ElementData& e) {
  auto it = styles().find(e.style);
  Style s = it != styles().end() ? it->second : fallback(e.kind);
  // A size of 0 or less means no override. A colour that does not parse and an unknown alignment
  // are likewise ignored, leaving the style's value.
  if (e.fontSize > 0) s.size = e.fontSize;
  Rgba c;
  if (!e.color.empty() && parseColor(e.color, c)) s.text = c;
  if (!e.fill.empty() && parseColor(e.fill, c)) {
    // A fill on a style without a box has to switch the box on, or nothing would paint it. Rounded
    // corners and side padding come along so the text does not touch the edge.
    if (!s.box) {
      s.box = true;
      s.radius = 12;
      s.padX = std::max(s.padX, 12);
    }
    s.fill = c;
    s.fillPressed = darker(c);
  }
  if (e.align == "left")
    s.align = HAlign::Left;
  else if (e.align == "center" || e.align == "centre")
    s.align = HAlign::Center;
  else if (e.align == "right")
    s.align = HAlign::Right;
  return s;
}

Style refusing(Style field) {
  // Works on a copy, so the field's normal style is untouched. The text box should still come from
  // the normal style, or the text would move when the outline widens.
  field.fill = field.fillPressed = Rgba{0xFF, 0xE2, 0xD6, 0xFF};
  field.outline = coralDark;
  field.outlineWidth = std::max(field.outlineWidth, 6);
  return field;
}

BadgeLayout badgeLayout(const Rect& tb, const Style& button, int lines) {
  // One line a little larger; two (what it takes, what it gives) set tighter to leave the
  // label its size.
  const bool two = lines > 1;
  const int size = two ? 20 : 21, line = two ? 24 : 28, below = two ? 2 : 6;
  BadgeLayout out;
  out.lineHeight = line;
  // The badge may use the button's side padding: its lines are short.
  int inset = std::max(0, button.padX - 4);
  const int h = line * (two ? 2 : 1);
  out.badge = {tb.x - inset, tb.y + tb.h - h - below, tb.w + 2 * inset, h};
  out.label = {tb.x, tb.y, tb.w, std::max(0, two ? out.badge.y - tb.y - 2 : tb.h - line - 4)};
  out.badgeStyle = button;
  out.badgeStyle.size = size;
  out.badgeStyle.bold = false;
  out.badgeStyle.textOutline = 0;
  out.badgeStyle.text.a = 220;
  out.badgeStyle.align = HAlign::Center;
  out.badgeStyle.valign = VAlign::Middle;
  return out;
}

Style unavailable(Style s) {
  s.fill = Rgba{0xF4, 0xE4, 0xDA, 0xFF};
  s.fillPressed = Rgba{0xE8, 0xD3, 0xC6, 0xFF};
  s.outline = Rgba{ink.r, ink.g, ink.b, 120};
  s.shadow = false;
  s.text = Rgba{ink.r, ink.g, ink.b, 150};
  return s;
}

Rect textBox(const ElementData& e, const Style& s) {
  // The outline is drawn inside the rect, so it takes room from the text as padding does. With
  // padX 20 and an outline of 4, a field 600 wide leaves 552 for text.
  int border = s.box ? s.outlineWidth : 0;
  int px = s.padX + border, py = s.padY + border;
  Rect r = e.rect;
  r.x += px;
  r.y += py;
  r.w = std::max(0, r.w - 2 * px);
  r.h = std::max(0, r.h - 2 * py);
  return r;
}

}  // namespace cy::look
