/*
 * Resolves a resource path to a file, loads it into a texture and draws it fitted into or covering
 * a box. draw asks get for the texture; get remembers both the resolved file and the texture, and
 * calls trim when the textures outgrow the budget. A path that fails is remembered as an empty
 * file name, so it is neither tried nor reported again, even after clear.
 */
#include "platform/sdl/pictures.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace cy::sdl {
namespace {
// 24 MiB, counted at 4 bytes a pixel: six pictures of 1024 x 1024 just fit, and a seventh sets off
// a trim.
constexpr size_t kBudget = 24u << 20;

bool isSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }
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
  // An SVG is cached once per drawn size and fit, while other pictures have one texture that is
  // scaled when drawn.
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
      // For a 400 x 300 box, an SVG twice as wide as high first comes out 400 x 200, too low to
      // cover it, and is loaded again as 600 x 300.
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
      // The highest possible use keeps the new entry above trim's cut, as the caller is about to
      // draw it; the real tick follows below.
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
  // A 200 x 100 picture in a 100 x 100 box gives ratios 0.5 and 1: contain draws it 100 x 50,
  // centred, and cover draws it 200 x 100 with 50 pixels cut off each side.
  double k = fit == Fit::Cover ? std::max(sx, sy) : std::min(sx, sy);
  int w = static_cast<int>(e->w * k + 0.5), h = static_cast<int>(e->h * k + 0.5);
  SDL_Rect to{dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
  // Set on each draw because the texture is shared, and would otherwise keep the shade of its last
  // use.
  SDL_SetTextureColorMod(e->tex, shade, shade, shade);
  if (fit == Fit::Cover) {
    SDL_Rect old;
    SDL_bool had = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &old);
    SDL_Rect clip = dst;
    // Narrows the caller's clip instead of replacing it, so a cover cannot spill outside the area
    // already set.
    if (had) SDL_IntersectRect(&dst, &old, &clip);
    SDL_RenderSetClipRect(r, &clip);
    SDL_RenderCopy(r, e->tex, nullptr, &to);
    SDL_RenderSetClipRect(r, had ? &old : nullptr);
  } else {
    SDL_RenderCopy(r, e->tex, nullptr, &to);
  }
}

void PictureCache::trim() {
  std::vector<uint64_t> uses;
  for (auto& [k, e] : cache_) uses.push_back(e.used);
  std::sort(uses.begin(), uses.end());
  // The median use: of five entries the two oldest go. A single entry stays, even when it alone is
  // over the budget.
  uint64_t cut = uses[uses.size() / 2];
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.used < cut) {
      SDL_DestroyTexture(it->second.tex);
      bytes_ -= static_cast<size_t>(it->second.w) * it->second.h * 4;
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void PictureCache::clear() {
  for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex);
  cache_.clear();
  bytes_ = 0;
}

}  // namespace cy::sdl
