#pragma once
// The open screen as a draw list: every shown element in its style, pressed, focused or
// flashing as the pointer and the keyboard say, its text laid out once for both backends.
#include <span>
#include <vector>

#include "platform/look/draw_list.hpp"
#include "platform/look/text_layout.hpp"
#include "platform/ui.hpp"

namespace cy::look {

// What the input side marks on the screen this frame.
struct Marks {
  const Element* pressed = nullptr;
  const Element* focused = nullptr;
  const Element* refusing = nullptr;  // the field flashing a refused keystroke
  bool caretOn = false;
  const Element* card = nullptr;  // the button whose card a long press opened
  // The button or field the keyboard is on (the window's Tab and arrows, the page's
  // accessibility layer): outlined by a ring around it.
  const Element* selected = nullptr;
  bool operator==(const Marks&) const = default;
};

// How a text is set: the style's text part.
struct TextLook {
  int size = 30;
  bool bold = false;
  int outline = 0;
  Rgba color, outlineColor = palette::ink;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
};

// Lays text out into box and adds it (nothing for empty text or an empty box).
void addText(DrawList& out, TextLayouter& layouter, const std::string& text, const TextLook& look,
             const Rect& box);

// What a notice must not cover on the open screen: the line box of every text drawn, and every
// shown button.
std::vector<Rect> coveredByText(const Ui& ui, const DrawList& screen);
// The first of kNoticePlaces that overlaps none of them (with a small margin); where every
// place overlaps some, the one that overlaps least.
Rect noticePlace(std::span<const Rect> taken);

// The screen's background and shown elements, then the notice's over them (never pressed), at
// the noticePlace of the screen drawn, then the card of marks.card. Either Ui may be null.
void compose(const Ui* ui, const Ui* notice, const Marks& marks, TextLayouter& layouter, DrawList& out);

}  // namespace cy::look
