#pragma once
// What a frame shows, as a few kinds of drawing in layout pixels (720 x 1280). The window and
// the browser each turn these into pixels and decide nothing about the layout.
#include <string>
#include <variant>
#include <vector>

#include "platform/look/style.hpp"

namespace cy::look {

// A rounded box: the outline lies inside the rect, the shadow falls below it.
struct BoxDraw {
  Rect rect;
  int radius = 0;  // -1: a pill (half the height)
  Rgba fill, outline;
  int outlineWidth = 0;
  int shadowY = 0, blur = 0;  // no shadow when both are 0
  bool toScreenTop = false;   // a bar along the layout's top: continues up to the screen's top edge
  bool operator==(const BoxDraw&) const = default;
};

// A picture fitted into rect (contain), or covering it (cover, clipped to it), darkened to
// shade / 255. A backdrop is the screen's background (first in the list) or a picture over the
// whole layout: drawn taller than the layout (docs/art.md), its middle covers the layout and a
// backend shows the rest above and below, and past the picture's own edges its edge colours, out
// to the screen's edges.
struct PictureDraw {
  std::string path;
  Rect rect;
  bool cover = false;
  int shade = 255;
  bool backdrop = false;
  bool operator==(const PictureDraw&) const = default;
};

// One run of text on one line, at one weight; x, y is the top left of its line box (the
// outline, when there is one, lies inside it: the letters start at x + outline, y + outline).
struct Run {
  std::string text;
  int x = 0, y = 0, w = 0;  // w: the run's width, outline not counted
  int line = 0;             // the line it belongs to
  bool bold = false;
  bool operator==(const Run&) const = default;
};

// A laid-out text: its runs, clipped to clip. top and height: the block of all lines; fits:
// false when it did not fit even at the smallest size (the start stays readable).
struct TextDraw {
  Rect clip;
  int size = 30, outline = 0, lineSkip = 0;
  int top = 0, height = 0;
  bool fits = true;
  Rgba color, outlineColor = palette::ink;
  std::vector<Run> runs;
  bool operator==(const TextDraw&) const = default;
};

// The input field's caret: a solid bar.
struct BarDraw {
  Rect rect;
  Rgba color = palette::ink;
  bool operator==(const BarDraw&) const = default;
};

using Draw = std::variant<BoxDraw, PictureDraw, TextDraw, BarDraw>;
using DrawList = std::vector<Draw>;

}  // namespace cy::look
