#pragma once
// Layout pixels (720x1280) to target pixels: a scale and an offset.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// Copies a texture to `to`, cut to `clip` inside whatever clip the renderer already holds; the
// renderer's clip is left as it was.
inline void copyClipped(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect& to, const SDL_Rect& clip) {
  SDL_Rect old;
  const SDL_bool had = SDL_RenderIsClipEnabled(r);
  SDL_RenderGetClipRect(r, &old);
  SDL_Rect cut = clip;
  if (had) SDL_IntersectRect(&clip, &old, &cut);
  SDL_RenderSetClipRect(r, &cut);
  SDL_RenderCopy(r, t, nullptr, &to);
  SDL_RenderSetClipRect(r, had ? &old : nullptr);
}

// Drops the older half of a cache of textures by their last use (`used`), each through drop.
template <class Cache, class Drop>
void dropOlderHalf(Cache& cache, Drop drop) {
  if (cache.empty()) return;
  std::vector<uint64_t> uses;
  for (auto& [k, e] : cache) uses.push_back(e.used);
  std::sort(uses.begin(), uses.end());
  const uint64_t cut = uses[uses.size() / 2];
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.used < cut) {
      drop(it->second);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cy::sdl
