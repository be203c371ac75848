#pragma once
// The look of each element style (docs/art.md), as numbers the painter uses.
#include <cstdint>
#include <string>

#include "platform/screen_data.hpp"

namespace cy::look {

// The layout's pixels: every screen is laid out on 720 x 1280.
inline constexpr int kLayoutW = 720, kLayoutH = 1280;

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

namespace palette {
inline constexpr Rgba ink{0x2E, 0x2A, 0x3B}, paper{0xFF, 0xF8, 0xEC}, paperDark{0xEE, 0xE0, 0xC6},
    coral{0xFF, 0x8A, 0x5B}, coralDark{0xE0, 0x64, 0x3A}, teal{0x4F, 0xB3, 0xBF}, tealDark{0x2E, 0x8C, 0x99},
    sun{0xFF, 0xD1, 0x66}, sunDark{0xE8, 0xB4, 0x3E}, sky{0xBD, 0xE4, 0xF4}, skyDeep{0x7C, 0xC3, 0xE8},
    grass{0x9B, 0xD4, 0x8A}, grassDark{0x5F, 0xA8, 0x5A}, blush{0xF7, 0xA8, 0xB8}, lavender{0xB8, 0xA1, 0xE3},
    night{0x3B, 0x3F, 0x6B}, nightLight{0x52, 0x57, 0x8C}, white{0xFF, 0xFF, 0xFF}, hint{0x9A, 0x94, 0xA6};
}

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, TopIfLong };  // TopIfLong: centred while one line

struct Style {
  // The box behind the element (panels, buttons, fields, toast labels).
  bool box = false;
  Rgba fill, fillPressed, outline;
  int outlineWidth = 0;
  int radius = 0;            // -1: pill (half the height)
  bool shadow = false;       // soft drop shadow
  bool toScreenTop = false;  // at the layout's top edge: continues up to the screen's (the stat bar)
  int pressOffset = 0;       // moved down while pressed
  // The text.
  Rgba text, hint = palette::hint;
  int size = 30;
  bool bold = false;
  int textOutline = 0;  // ink outline around the letters
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  int padX = 0, padY = 0;
  bool caret = false;
};

// An input field that has just refused what was typed flashes in this look for this long.
inline constexpr int kRefusalFlashMs = 600;
Style refusing(Style field);

// Where an element of the style sits when it gives no rect of its own, in layout pixels (docs/art.md,
// Layout): the message panel and its text, the back button, the stat bar. Null for a style
// that has no place of its own.
const Rect* stylePlace(const std::string& style);

// The element's style with its own overrides (size, color, fill, align) applied.
Style styleFor(const ElementData& e);
// Where the element's text is laid out, in layout pixels.
Rect textBox(const ElementData& e, const Style& s);
// A button with a badge: its label in the upper part of its text box, the badge (smaller, not
// bold, a little lighter) along its foot, one or two lines of lineHeight each.
struct BadgeLayout {
  Rect label, badge;
  Style badgeStyle;
  int lineHeight = 0;
};
BadgeLayout badgeLayout(const Rect& textBox, const Style& button, int lines = 1);
// What the badge's marked parts are drawn in: the refusals' warm red.
inline constexpr Rgba kLackingColor = palette::coralDark;
// A button the player cannot use now: pale, flat, its words greyed (its marked parts stay red).
Style unavailable(Style button);
// "#RRGGBB", "#RRGGBBAA" or a palette name; false when it is neither.
bool parseColor(const std::string& text, Rgba& out);

}  // namespace cy::look
