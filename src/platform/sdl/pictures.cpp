#include "platform/sdl/pictures.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "platform/sdl/view.hpp"

namespace cy::sdl {
namespace {
constexpr size_t kBudget = 48u << 20;  // two backgrounds of 720x1760 (the dialog) at a 4K window

bool isSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

// The colours along one edge of a picture (RGBA32): the outer depth pixels averaged in n
// stretches, as an opaque n x 1 (top 0, bottom 1) or 1 x n (left 2, right 3) texture.
SDL_Texture* edgeStrip(SDL_Renderer* r, const SDL_Surface* s, int side, int depth) {
  bool across = side < 2;
  int len = across ? s->w : s->h, n = std::max(1, std::min(across ? 24 : 48, len));
  depth = std::max(1, std::min(depth, across ? s->h : s->w));
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, across ? n : 1, across ? 1 : n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  auto* to = static_cast<uint8_t*>(out->pixels);
  for (int k = 0; k < n; ++k) {
    int from = k * len / n, end = std::max(from + 1, (k + 1) * len / n);
    uint64_t sum[3] = {}, alpha = 0;  // weighted by coverage: a half-covered edge pixel is not darker
    for (int a = from; a < end; ++a)
      for (int d = 0; d < depth; ++d) {
        int x = across ? a : (side == 2 ? d : s->w - 1 - d), y = across ? (side == 0 ? d : s->h - 1 - d) : a;
        const uint8_t* p = px + y * s->pitch + x * 4;
        for (int j = 0; j < 3; ++j) sum[j] += uint64_t{p[j]} * p[3];
        alpha += p[3];
      }
    uint8_t* q = to + (across ? k * 4 : k * out->pitch);
    for (int j = 0; j < 3; ++j) q[j] = alpha ? static_cast<uint8_t>((sum[j] + alpha / 2) / alpha) : 0;
    q[3] = 255;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, out);
  SDL_FreeSurface(out);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

PictureCache::Entry* PictureCache::get(SDL_Renderer* r, const std::string& path, int w, int h, Fit fit) {
  auto f = files_.find(path);
  if (f == files_.end()) f = files_.emplace(path, resolveResource(paths_, path)).first;
  const std::string& file = f->second;
  if (file.empty()) {
    if (reported_.insert(path).second) std::cerr << "campus-years: missing picture " << path << "\n";
    return nullptr;
  }
  bool svg = isSvg(file);
  std::string key = svg ? path + '@' + std::to_string(w) + 'x' + std::to_string(h) + (fit == Fit::Cover ? "c" : "")
                        : path;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    SDL_Surface* s = nullptr;
    if (svg) {
      // Rasterised at the size drawn: fitted inside the box, or for a cover across its width
      // (and again across its height when that leaves a gap).
      auto load = [&](int lw, int lh) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        SDL_Surface* out = rw ? IMG_LoadSizedSVG_RW(rw, lw, lh) : nullptr;
        if (rw) SDL_RWclose(rw);
        return out;
      };
      s = load(w, fit == Fit::Cover ? 0 : h);
      if (s && fit == Fit::Cover && s->h < h) {
        SDL_FreeSurface(s);
        s = load(0, h);
      }
    } else {
      s = IMG_Load(file.c_str());
    }
    Entry e;
    if (s) {
      e.tex = SDL_CreateTextureFromSurface(r, s);
      e.w = s->w;
      e.h = s->h;
      // A cover is a backdrop: the colours along its edges, for what lies past them.
      if (e.tex && fit == Fit::Cover) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
          int depth = std::max(1, static_cast<int>(16.0 * w / 720 + 0.5));  // 16 layout pixels
          for (int side = 0; side < 4; ++side) e.edges[side] = edgeStrip(r, rgba, side, depth);
          SDL_FreeSurface(rgba);
        }
      }
      SDL_FreeSurface(s);
    }
    if (!e.tex) {
      if (reported_.insert(path).second)
        std::cerr << "campus-years: cannot load picture " << file << ": " << IMG_GetError() << "\n";
      files_[path] = "";
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    bytes_ += static_cast<size_t>(e.w) * e.h * 4;
    it = cache_.emplace(key, e).first;
    if (bytes_ > kBudget) {
      it->second.used = ~uint64_t{0};
      trim();
      it = cache_.find(key);
    }
  }
  it->second.used = ++tick_;
  return &it->second;
}

void PictureCache::draw(SDL_Renderer* r, const std::string& path, const SDL_Rect& dst, Fit fit, uint8_t shade) {
  if (path.empty() || dst.w <= 0 || dst.h <= 0) return;
  Entry* e = get(r, path, dst.w, dst.h, fit);
  if (!e) return;
  double sx = static_cast<double>(dst.w) / e->w, sy = static_cast<double>(dst.h) / e->h;
  double k = fit == Fit::Cover ? std::max(sx, sy) : std::min(sx, sy);
  int w = static_cast<int>(e->w * k + 0.5), h = static_cast<int>(e->h * k + 0.5);
  SDL_Rect to{dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
  SDL_SetTextureColorMod(e->tex, shade, shade, shade);
  if (fit == Fit::Cover)
    copyClipped(r, e->tex, to, dst);
  else
    SDL_RenderCopy(r, e->tex, nullptr, &to);
}

void PictureCache::drawBackdrop(SDL_Renderer* r, const std::string& path, const SDL_Rect& layout,
                                const SDL_Rect& target) {
  if (path.empty() || layout.w <= 0 || layout.h <= 0) return;
  Entry* e = get(r, path, layout.w, layout.h, Fit::Cover);
  if (!e) return;
  double k = std::max(static_cast<double>(layout.w) / e->w, static_cast<double>(layout.h) / e->h);
  int w = static_cast<int>(e->w * k + 0.5), h = static_cast<int>(e->h * k + 0.5);
  SDL_Rect to{layout.x + (layout.w - w) / 2, layout.y + (layout.h - h) / 2, w, h};
  const int x1 = to.x + to.w, y1 = to.y + to.h, tx1 = target.x + target.w, ty1 = target.y + target.h;
  auto fill = [r](SDL_Texture* t, const SDL_Rect* src, SDL_Rect dst) {
    if (t && dst.w > 0 && dst.h > 0) SDL_RenderCopy(r, t, src, &dst);
  };
  // The bands first, a pixel under the picture's edge, so its half-covered edge pixels blend
  // into them and not into what was there.
  fill(e->edges[0], nullptr, {to.x, target.y, to.w, to.y - target.y + 1});
  fill(e->edges[1], nullptr, {to.x, y1 - 1, to.w, ty1 - y1 + 1});
  // A side: its strip beside the picture, the strip's end colours above and below it.
  for (int side : {2, 3}) {
    SDL_Texture* t = e->edges[side];
    int n = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, nullptr, &n) != 0) continue;
    int x = side == 2 ? target.x : x1 - 1, bw = side == 2 ? to.x - target.x + 1 : tx1 - x1 + 1;
    if (bw <= 1) continue;
    SDL_Rect first{0, 0, 1, 1}, last{0, n - 1, 1, 1};
    fill(t, nullptr, {x, to.y, bw, to.h});
    fill(t, &first, {x, target.y, bw, to.y - target.y});
    fill(t, &last, {x, y1, bw, ty1 - y1});
  }
  SDL_SetTextureColorMod(e->tex, 255, 255, 255);
  SDL_RenderCopy(r, e->tex, nullptr, &to);
}

void PictureCache::trim() {
  dropOlderHalf(cache_, [this](Entry& e) {
    SDL_DestroyTexture(e.tex);
    for (SDL_Texture* t : e.edges)
      if (t) SDL_DestroyTexture(t);
    bytes_ -= static_cast<size_t>(e.w) * e.h * 4;
  });
}

void PictureCache::clear() {
  for (auto& [k, e] : cache_) {
    SDL_DestroyTexture(e.tex);
    for (SDL_Texture* t : e.edges)
      if (t) SDL_DestroyTexture(t);
  }
  cache_.clear();
  bytes_ = 0;
}

}  // namespace cy::sdl
