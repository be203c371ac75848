#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cy::sdl {
namespace {

constexpr size_t kMaxShapes = 256;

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
SDL_Texture* Painter::shape(SDL_Renderer* r, int w, int h, int radius, Rgba fill, Rgba outline, int ow, int shadowY,
                            int blur, int margin) {
  char key[128];
  std::snprintf(key, sizeof key, "%d,%d,%d,%02x%02x%02x%02x,%02x%02x%02x%02x,%d,%d,%d,%d", w, h, radius, fill.r,
                fill.g, fill.b, fill.a, outline.r, outline.g, outline.b, outline.a, ow, shadowY, blur, margin);
  if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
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
      float a = clamp01(0.5f - d);
      float inner = ow > 0 ? clamp01(0.5f - (d + ow)) : 1.f;
      // Fill over outline, by how far inside the outline the pixel lies.
      float fa = fill.a / 255.f, oa = ow > 0 ? outline.a / 255.f : fa;
      float ca = inner * fa + (1 - inner) * oa;
      float cr = inner * fill.r * fa + (1 - inner) * outline.r * oa;
      float cg = inner * fill.g * fa + (1 - inner) * outline.g * oa;
      float cb = inner * fill.b * fa + (1 - inner) * outline.b * oa;
      if (ca > 0) cr /= ca, cg /= ca, cb /= ca;
      float sa = 0;
      if (blur > 0 || shadowY > 0) {
        float ds = roundBox(fx, fy - shadowY, hw, hh, rad);
        float b = std::max(1.f, static_cast<float>(blur));
        float t = clamp01((ds + b) / (2 * b));
        sa = shadowA * (1 - t * t * (3 - 2 * t));
      }
      float top = a * ca;
      float outA = top + sa * (1 - top);
      float R = cr, G = cg, B = cb;
      if (outA > 0) {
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

void Painter::box(SDL_Renderer* r, const View& view, const Rect& rect, const Style& s, bool pressed, bool focused) {
  SDL_Rect d = view.map(rect);
  if (d.w <= 0 || d.h <= 0) return;
  Rgba fill = pressed ? s.fillPressed : s.fill;
  Rgba outline = focused ? palette::tealDark : s.outline;
  int radius = s.radius < 0 ? d.h / 2 : view.len(s.radius);
  int ow = s.outlineWidth > 0 ? std::max(1, view.len(s.outlineWidth)) : 0;
  if (focused) ow = std::max(ow, view.len(6));
  if (radius == 0 && ow == 0 && !s.shadow) {
    fillRect(r, d, fill);
    return;
  }
  int shadowY = 0, blur = 0;
  if (s.shadow) {
    // Buttons cast a short, firm shadow that shrinks while pressed; panels a soft one.
    bool button = s.pressOffset > 0;
    shadowY = view.len(button ? (pressed ? 2 : 6) : 10);
    blur = std::max(1, view.len(button ? 3 : 14));
  }
  int margin = shadowY + blur + 1;
  SDL_Texture* t = shape(r, d.w, d.h, radius, fill, outline, ow, shadowY, blur, margin);
  if (!t) return;
  SDL_Rect to{d.x - margin, d.y - margin, d.w + 2 * margin, d.h + 2 * margin};
  SDL_RenderCopy(r, t, nullptr, &to);
}

void Painter::element(SDL_Renderer* r, const View& view, const Element& e, const State& state) {
  const ElementData& d = e.data();
  if (d.kind == Kind::Group) return;
  Style s = styleFor(d);
  bool pressed = state.pressed == &e;
  Rect rect = d.rect;
  if (pressed) rect.y += s.pressOffset;
  TextSpec look;
  look.size = s.size;
  look.bold = s.bold;
  look.outline = s.textOutline;
  look.color = s.text;
  look.align = s.align;
  look.valign = s.valign;
  switch (d.kind) {
    case Kind::Panel:
      if (s.box) box(r, view, rect, s, false, false);
      if (!e.picture().empty()) pictures_.draw(r, e.picture(), view.map(rect), PictureCache::Fit::Contain);
      break;
    case Kind::Label:
      if (s.box) box(r, view, rect, s, false, false);
      if (!e.picture().empty()) pictures_.draw(r, e.picture(), view.map(rect), PictureCache::Fit::Contain);
      text_.draw(r, view, e.text(), look, textBox(d, s));
      break;
    case Kind::Image: pictures_.draw(r, e.picture(), view.map(rect), PictureCache::Fit::Contain); break;
    case Kind::Button: {
      bool hasPicture = !e.picture().empty();
      if (!hasPicture || !d.style.empty()) box(r, view, rect, s, pressed, false);
      if (hasPicture) {
        Rect in = d.style.empty() ? rect : textBox(d, s);
        pictures_.draw(r, e.picture(), view.map(in), PictureCache::Fit::Contain, pressed ? 200 : 255);
      }
      Rect tb = textBox(d, s);
      if (pressed) tb.y += s.pressOffset;
      look.align = d.align.empty() ? HAlign::Center : s.align;
      look.valign = VAlign::Middle;
      if (e.badge().empty()) {
        text_.draw(r, view, e.text(), look, tb);
        break;
      }
      look::BadgeLayout b = look::badgeLayout(tb, s);
      text_.draw(r, view, e.text(), look, b.label);
      TextSpec small = look;
      small.size = b.badgeStyle.size;
      small.bold = false;
      small.outline = 0;
      small.color = b.badgeStyle.text;
      small.align = HAlign::Center;
      text_.draw(r, view, e.badge(), small, b.badge);
      break;
    }
    case Kind::Input: {
      bool focused = state.focused == &e;
      if (state.refusing == &e) box(r, view, rect, refusing(s), false, false);
      else box(r, view, rect, s, false, focused);
      Rect tb = textBox(d, s);
      look.valign = VAlign::Middle;
      const std::string& shown = e.text().empty() ? d.hint : e.text();
      if (e.text().empty()) {
        look.color = s.hint;
        look.size = std::min(look.size, 30);
      }
      text_.draw(r, view, shown, look, tb);
      if (focused && state.caretOn) {
        // After the typed text, on its last line.
        int w = 0, lineTop = 0, size = s.size;
        if (!e.text().empty()) {
          const auto& l = text_.layout(e.text(), look, tb.w, tb.h);
          size = l.size;
          w = text_.measure(l.lines.back(), l.size, s.bold);
          lineTop = (tb.h - l.height) / 2 + static_cast<int>(l.lines.size() - 1) * l.lineSkip;
          if (look.align == HAlign::Center) w += (tb.w - text_.measure(l.lines.back(), l.size, s.bold)) / 2;
        } else {
          lineTop = (tb.h - size * 6 / 5) / 2;
        }
        Rect caret{tb.x + std::min(w + 2, tb.w - 3), tb.y + std::max(0, lineTop), 3, size * 6 / 5};
        SDL_Rect c = view.map(caret);
        c.w = std::max(2, c.w);
        fillRect(r, c, palette::ink);
      }
      break;
    }
    case Kind::Group: break;
  }
}

void Painter::paint(SDL_Renderer* r, const View& view, const Ui* ui, const State& state, const Ui* notice) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0x23, 0x25, 0x42, 255);  // letterbox bars
  SDL_RenderClear(r);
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
  if (ui) {
    pictures_.draw(r, ui->data().background, all, PictureCache::Fit::Cover);
    for (const auto& e : ui->elements())
      if (e->visible()) element(r, view, *e, state);
  }
  if (notice)
    for (const auto& e : notice->elements())
      if (e->visible()) element(r, view, *e, State{});
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace cy::sdl
