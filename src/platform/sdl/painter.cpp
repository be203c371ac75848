#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cy::sdl {
namespace {

constexpr size_t kMaxShapes = 256;

// Signed distance from a point, taken from the box's centre, to its rounded edge: negative inside,
// zero on the edge, positive outside. With hw and hh 10 and r 4, the centre gives -6 - 4 = -10 and
// the point (12, 0) gives 6 - 4 = 2.
float roundBox(float px, float py, float hw, float hh, float r) {
  float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

void fillRect(SDL_Renderer* r, const SDL_Rect& rect, Rgba c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &rect);
}

}  // namespace

void Painter::clear() {
  for (auto& [k, t] : shapes_) SDL_DestroyTexture(t);
  shapes_.clear();
}

// A rounded box with an outline and a soft shadow below it, anti-aliased, as one texture
// of (w + 2 margin) x (h + 2 margin) pixels.
SDL_Texture* Painter::shape(SDL_Renderer* r, int w, int h, int radius, Rgba fill, Rgba outline, int ow,
                            int shadowY, int blur, int margin) {
  char key[128];
  // Each argument that changes the pixels is part of the key; a new one must be added here, or two
  // different shapes would share a texture.
  std::snprintf(key, sizeof key, "%d,%d,%d,%02x%02x%02x%02x,%02x%02x%02x%02x,%d,%d,%d,%d", w, h, radius,
                fill.r, fill.g, fill.b, fill.a, outline.r, outline.g, outline.b, outline.a, ow, shadowY, blur,
                margin);
  if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
  // A full cache is dropped whole and shapes are rebuilt as they are drawn again. This bounds it
  // while a window is resized, since new pixel sizes make new keys.
  if (shapes_.size() >= kMaxShapes) clear();
  int tw = w + 2 * margin, th = h + 2 * margin;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  float hw = w / 2.f, hh = h / 2.f, rad = std::min(static_cast<float>(radius), std::min(hw, hh));
  float cx = margin + hw, cy = margin + hh;
  const float shadowA = 0.30f;
  const Rgba shade = palette::ink;
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) {
      float fx = x + 0.5f - cx, fy = y + 0.5f - cy;
      float d = roundBox(fx, fy, hw, hh, rad);
      // Coverage falls from 1 to 0 over the one pixel that straddles the edge, so a centre right
      // on it gets 0.5. inner does the same ow pixels further in, where the outline meets the
      // fill.
      float a = clamp01(0.5f - d);
      float inner = ow > 0 ? clamp01(0.5f - (d + ow)) : 1.f;
      // Fill over outline, by how far inside the outline the pixel lies.
      float fa = fill.a / 255.f, oa = ow > 0 ? outline.a / 255.f : fa;
      float ca = inner * fa + (1 - inner) * oa;
      float cr = inner * fill.r * fa + (1 - inner) * outline.r * oa;
      float cg = inner * fill.g * fa + (1 - inner) * outline.g * oa;
      float cb = inner * fill.b * fa + (1 - inner) * outline.b * oa;
      // The mix above weighted each colour by its alpha; this undoes the weighting, and the test
      // avoids dividing by zero when both are transparent.
      if (ca > 0) cr /= ca, cg /= ca, cb /= ca;
      float sa = 0;
      if (blur > 0 || shadowY > 0) {
        float ds = roundBox(fx, fy - shadowY, hw, hh, rad);
        float b = std::max(1.f, static_cast<float>(blur));
        float t = clamp01((ds + b) / (2 * b));
        // Smoothstep from full shadow b pixels inside the shifted edge to none b pixels outside
        // it; on the edge t is 0.5 and sa is 0.15.
        sa = shadowA * (1 - t * t * (3 - 2 * t));
      }
      float top = a * ca;
      float outA = top + sa * (1 - top);
      float R = cr, G = cg, B = cb;
      if (outA > 0) {
        // The box over its shadow, divided by the joint alpha because SDL's blend mode multiplies
        // the colour by alpha itself when drawing.
        R = (cr * top + shade.r * sa * (1 - top)) / outA;
        G = (cg * top + shade.g * sa * (1 - top)) / outA;
        B = (cb * top + shade.b * sa * (1 - top)) / outA;
      }
      auto u8 = [](float v) { return static_cast<uint32_t>(std::lround(std::min(255.f, std::max(0.f, v)))); };
      px[y * (s->pitch / 4) + x] = (u8(outA * 255) << 24) | (u8(R) << 16) | (u8(G) << 8) | u8(B);
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  shapes_[key] = t;
  return t;
}

void Painter::box(SDL_Renderer* r, const View& view, const BoxDraw& b, const SDL_Rect& target) {
  SDL_Rect d = view.map(b.rect);
  if (d.w <= 0 || d.h <= 0) return;
  // A box over the whole layout (a screen dimmed behind a message) covers the whole target; a bar
  // along the layout's top (the stat bar) continues up to the target's top. Both pass the layout's
  // clip.
  const Rect& lr = b.rect;
  bool whole =
      lr.x <= 0 && lr.y <= 0 && lr.x + lr.w >= kLayoutW && lr.y + lr.h >= kLayoutH && b.outlineWidth == 0;
  if (whole) d = target;
  if (b.toScreenTop && d.y > target.y) {
    d.h += d.y - target.y;
    d.y = target.y;
  }
  if (whole || b.toScreenTop) {
    SDL_RenderSetClipRect(r, &target);
    paintBox(r, view, b, d);
    SDL_Rect all = view.map({0, 0, kLayoutW, kLayoutH});
    SDL_RenderSetClipRect(r, &all);
    return;
  }
  paintBox(r, view, b, d);
}

void Painter::paintBox(SDL_Renderer* r, const View& view, const BoxDraw& b, const SDL_Rect& d) {
  int radius = b.radius < 0 ? d.h / 2 : view.len(b.radius);
  int ow = b.outlineWidth > 0 ? std::max(1, view.len(b.outlineWidth)) : 0;
  bool shadow = b.shadowY > 0 || b.blur > 0;
  if (radius == 0 && ow == 0 && !shadow) {
    fillRect(r, d, b.fill);
    return;
  }
  int shadowY = shadow ? view.len(b.shadowY) : 0, blur = shadow ? std::max(1, view.len(b.blur)) : 0;
  int margin = shadowY + blur + 1;
  SDL_Texture* t = shape(r, d.w, d.h, radius, b.fill, b.outline, ow, shadowY, blur, margin);
  if (!t) return;
  SDL_Rect to{d.x - margin, d.y - margin, d.w + 2 * margin, d.h + 2 * margin};
  SDL_RenderCopy(r, t, nullptr, &to);
}

void Painter::paint(SDL_Renderer* r, const View& view, const Ui* ui, const State& state, const Ui* notice) {
  look::compose(ui, notice, state, layouter_, list_);
  raster(r, view, list_);
}

void Painter::raster(SDL_Renderer* r, const View& view, const DrawList& list) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0x23, 0x25, 0x42, 255);  // past the layout while no backdrop has arrived
  SDL_RenderClear(r);
  SDL_Rect target{0, 0, 0, 0};
  SDL_RenderGetViewport(r, &target);
  target.x = target.y = 0;
  SDL_Rect all = view.map({0, 0, kLayoutW, kLayoutH});
  SDL_RenderSetClipRect(r, &all);
  // Under a background that has not arrived: a calm sky that fades into paper.
  const int bands = 32;
  for (int i = 0; i < bands; ++i) {
    float t = static_cast<float>(i) / (bands - 1);
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
    Rgba c{mix(palette::sky.r, palette::paper.r), mix(palette::sky.g, palette::paper.g),
           mix(palette::sky.b, palette::paper.b), 255};
    Rect band{0, kLayoutH * i / bands, kLayoutW, kLayoutH * (i + 1) / bands - kLayoutH * i / bands};
    fillRect(r, view.map(band), c);
  }
  for (const Draw& d : list) {
    if (auto* b = std::get_if<BoxDraw>(&d)) {
      box(r, view, *b, target);
    } else if (auto* p = std::get_if<PictureDraw>(&d); p && p->backdrop) {
      SDL_RenderSetClipRect(r, &target);
      pictures_.drawBackdrop(r, p->path, all, target);
      SDL_RenderSetClipRect(r, &all);
    } else if (p) {
      auto fit = p->cover ? PictureCache::Fit::Cover : PictureCache::Fit::Contain;
      pictures_.draw(r, p->path, view.map(p->rect), fit, static_cast<uint8_t>(p->shade));
    } else if (auto* t = std::get_if<TextDraw>(&d)) {
      text_.draw(r, view, *t);
    } else if (auto* bar = std::get_if<BarDraw>(&d)) {
      SDL_Rect c = view.map(bar->rect);
      c.w = std::max(2, c.w);  // still seen in a small window
      fillRect(r, c, bar->color);
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace cy::sdl
