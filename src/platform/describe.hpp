#pragma once
// The open screen as a player reads it: one entry per shown element, in reading order (top to
// bottom, then left to right). Scripts print it (`describe`); an accessibility layer can be
// laid over the same list.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.hpp"

namespace cy {

struct Described {
  Kind kind = Kind::Label;
  bool notice = false;  // the line the host shows over the screen, not one of its elements
  std::string name;
  std::string text;         // a label's, button's or field's text; an image's picture
  std::string second;       // a button's second line, its lines split at "\n"
  std::string unavailable;  // why the player cannot use the button now; "" when it can
  Rect rect;
};

// Every element shown with all its parents, but groups (they draw nothing), labels without
// text and images without a picture; then the notice, when it shows.
std::vector<Described> describeScreen(const Ui& ui, const Ui* notice = nullptr);

// One entry as a line: "KIND | NAME | TEXT", a button's " | SECOND", and
// " | unavailable: REASON" for a button the player cannot use now.
std::string describeLine(const Described& d);

// The buttons and fields the keyboard moves between (the window's Tab and arrows) and the page's
// accessibility layer offers: each one shown that a tap at its centre reaches (nothing covers
// it), in reading order.
std::vector<Element*> reachableControls(Ui& ui);

// What the way back taps on this screen (the window's Esc, the browser's back gesture): an open
// message (any tap closes it), else the screen's shown back button when nothing covers it; null
// where there is no way back.
const Element* backTarget(Ui& ui);

// A text as scripts write texts: as it is, or in double quotes with \" \\ \n when it is empty
// or holds a blank, a quote, a backslash, a "|" or a line break.
std::string quoted(std::string_view text);

}  // namespace cy
