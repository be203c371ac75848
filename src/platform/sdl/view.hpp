#pragma once
// Layout pixels (720x1280) to target pixels: a scale and an offset.
#include <SDL.h>

#include <cmath>

#include "platform/look/style.hpp"
#include "platform/screen_data.hpp"

namespace cy::sdl {

using look::kLayoutH;
using look::kLayoutW;

struct View {
  double scale = 1;
  int ox = 0, oy = 0;
  int len(double v) const { return static_cast<int>(std::lround(v * scale)); }
  SDL_Rect map(const Rect& r) const {
    int x0 = ox + len(r.x), y0 = oy + len(r.y);
    int x1 = ox + len(r.x + r.w), y1 = oy + len(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // Letterboxed into a target of w x h pixels.
  static View fit(int w, int h) {
    View v;
    v.scale = std::min(static_cast<double>(w) / kLayoutW, static_cast<double>(h) / kLayoutH);
    v.ox = (w - v.len(kLayoutW)) / 2;
    v.oy = (h - v.len(kLayoutH)) / 2;
    return v;
  }
};

}  // namespace cy::sdl
