#include "platform/sdl/text.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/sdl/measure.hpp"

namespace cy::sdl {
namespace {

constexpr size_t kTextureBudget = 48u << 20;
// Bold below this many pixels: the regular face struck again a pixel or two to the right. The
// font's own bold thickens every stroke by a tenth of the size in whole pixels, in both
// directions (2 px from 20 px on), which closes up dense characters (鑫, 辅) at the sizes a
// window draws the buttons at; struck sideways, the gaps between the rows of strokes stay open.
constexpr int kStruckBoldBelow = 30;
int struckWidth(int px) { return px < 25 ? 1 : 2; }

// The surface drawn again 1 to `extra` pixels to the right (a surface of the same format, extra
// pixels wider); the old one is freed.
SDL_Surface* struck(SDL_Surface* s, int extra) {
  if (!s) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w + extra, s->h, 32, s->format->format);
  if (!out) return s;
  SDL_FillRect(out, nullptr, 0);
  SDL_Rect at{0, 0, s->w, s->h};
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(s, nullptr, out, &at);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  for (at.x = 1; at.x <= extra; ++at.x) SDL_BlitSurface(s, nullptr, out, &at);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

// A non-empty choice is final: if it is not a regular file the result is empty, with no fallback
// to the system fonts.
std::string findFontFile(const std::string& choice) {
  std::error_code ec;
  if (!choice.empty()) return std::filesystem::is_regular_file(choice, ec) ? choice : std::string();
  const char* known = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (std::filesystem::is_regular_file(known, ec)) return known;
  std::string found;
  // The format has no newline, so the output can be used as a path unchanged. If nothing is
  // printed, found stays empty and so does the result.
  if (FILE* p = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
    char buf[1024];
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    found.assign(buf, n);
  }
  return !found.empty() && std::filesystem::is_regular_file(found, ec) ? found : std::string();
}

// Textures must go while their SDL renderer still exists, so an owner that destroys the renderer
// first has to call clearTextures() before that; the call here then finds an empty map.
TextRenderer::~TextRenderer() {
  clearTextures();
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

bool TextRenderer::open(const std::string& fontFile, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  file_ = fontFile;
  // Opening one size is the test that the file is a usable font. file_ has to be set first because
  // font() reads it, and the opened font stays in the cache.
  if (!font(30, false, 0)) {
    error = "cannot open the font " + fontFile + ": " + TTF_GetError();
    return false;
  }
  return true;
}

// Style and outline are state of a TTF_Font, so each combination gets its own object instead of
// switching one back and forth. The map owns the result; callers must not close it. A failed open
// is not remembered and is tried again on the next call.
TTF_Font* TextRenderer::font(int px, bool bold, int outline) {
  px = std::max(px, 4);
  auto key = std::make_tuple(px, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(file_.c_str(), px, 0);
  if (!f) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

int TextRenderer::width(std::string_view text, int size, bool bold) {
  TTF_Font* f = font(size, bold, 0);
  if (!f || text.empty()) return 0;
  int w = 0, h = 0;
  // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on, hence the copy.
  std::string s(text);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

int TextRenderer::height(int size) {
  TTF_Font* f = font(size, false, 0);
  return f ? TTF_FontHeight(f) : size;
}

// The whole text as one texture: lines at the window's pixel size, each where the layout puts
// it. At the window's size hinting can make a line a few pixels wider than the layout said;
// the texture is then as wide as that line and drawn scaled into the box, so nothing is cut.
TextRenderer::Cached* TextRenderer::render(SDL_Renderer* r, const View& view, const TextDraw& t,
                                           const SDL_Rect& dst) {
  int px = std::max(4, view.len(t.size)), outline = t.outline > 0 ? std::max(1, view.len(t.outline)) : 0;
  int skip = view.len(t.lineSkip);
  const Rgba& c = t.color;
  const Rgba& oc = t.outlineColor;
  char head[96];
  std::snprintf(head, sizeof head, "%d,%d,%02x%02x%02x%02x,%02x%02x%02x,%d,%d|", px, outline, c.r, c.g, c.b,
                c.a, oc.r, oc.g, oc.b, dst.w, skip);
  std::string key = head;
  for (const Run& run : t.runs) {
    key +=
        std::to_string(run.line) + ',' + std::to_string(view.len(run.x - t.clip.x)) + (run.bold ? 'b' : 'r');
    key += run.text;
    key += '\n';
  }
  Cached& e = textures_[key];
  if (e.tex) return &e;
  bool anyBold = std::any_of(t.runs.begin(), t.runs.end(), [](const Run& run) { return run.bold; });
  TTF_Font* base = font(px, anyBold, outline);
  if (!base) return nullptr;
  struct Placed {
    SDL_Surface *fill = nullptr, *ring = nullptr;
    int x = 0, y = 0;
    bool thin = false;
  };
  std::vector<Placed> placed;
  int lines = 0, left = 0, right = dst.w, lineStart = 0, lineEnd = 0, currentLine = -1;
  for (const Run& run : t.runs) {
    bool thin = run.bold && px < kStruckBoldBelow;
    TTF_Font* f = font(px, run.bold && !thin, 0);
    TTF_Font* fo = outline ? font(px, run.bold && !thin, outline) : nullptr;
    Placed p;
    p.thin = thin;
    if (!f) {
      placed.push_back(p);
      continue;
    }
    p.fill = TTF_RenderUTF8_Blended(f, run.text.c_str(), {c.r, c.g, c.b, 255});
    p.ring = fo ? TTF_RenderUTF8_Blended(fo, run.text.c_str(), {oc.r, oc.g, oc.b, 255}) : nullptr;
    if (thin) {
      p.fill = struck(p.fill, struckWidth(px));
      p.ring = struck(p.ring, struckWidth(px));
    }
    placed.push_back(p);
  }
  // The first run of a line where the layout puts it, the next ones right after it; a line with
  // small bold struck sideways, drawn narrower than the layout said, moved by half the difference
  // so that a centred line stays centred.
  for (size_t i = 0; i < placed.size(); ++i) {
    const Run& run = t.runs[i];
    Placed& p = placed[i];
    if (run.line != currentLine) {
      currentLine = run.line;
      int drawn = 0, laid = 0;
      bool thin = false;
      for (size_t j = i; j < placed.size() && t.runs[j].line == run.line; ++j) {
        drawn += placed[j].fill ? placed[j].fill->w : 0;
        laid = t.runs[j].x + t.runs[j].w - run.x;
        thin = thin || placed[j].thin;
      }
      lineStart = lineEnd = view.len(run.x - t.clip.x) + (thin ? std::max(0, view.len(laid) - drawn) / 2 : 0);
    }
    p.x = lineEnd;
    p.y = run.line * skip;
    int fw = p.fill ? p.fill->w : 0;
    lineEnd += fw;
    left = std::min(left, lineStart);
    right = std::max(right, p.ring ? p.x + p.ring->w : p.x + fw);
    lines = std::max(lines, run.line + 1);
  }
  int height = std::max(0, lines - 1) * skip + TTF_FontHeight(base) + 2 * outline;
  int width = right - left;
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (all) SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, c.r, c.g, c.b, 0));
  for (int pass = 0; all && pass < 2; ++pass) {
    int drawnLine = -1;
    for (size_t i = 0; i < placed.size(); ++i) {
      const Placed& p = placed[i];
      bool first = t.runs[i].line != drawnLine;
      drawnLine = t.runs[i].line;
      SDL_Surface* s = pass == 0 ? p.ring : p.fill;
      if (!s) continue;
      // The first piece of a line replaces the transparent pixels; the rest, and the letters
      // over their ring, blend.
      SDL_SetSurfaceBlendMode(s, first && (pass == 0 || !p.ring) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      int inset = pass == 1 && p.ring ? outline : 0;
      SDL_Rect at{p.x - left + inset, p.y + inset, s->w, s->h};
      SDL_BlitSurface(s, nullptr, all, &at);
    }
  }
  for (const Placed& p : placed) {
    if (p.fill) SDL_FreeSurface(p.fill);
    if (p.ring) SDL_FreeSurface(p.ring);
  }
  if (!all) return nullptr;
  e.tex = SDL_CreateTextureFromSurface(r, all);
  e.w = all->w;
  e.h = all->h;
  SDL_FreeSurface(all);
  if (!e.tex) return nullptr;
  SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
  if (c.a < 255) SDL_SetTextureAlphaMod(e.tex, c.a);
  textureBytes_ += static_cast<size_t>(e.w) * e.h * 4;
  ++rendered_;
  return &e;
}

void TextRenderer::draw(SDL_Renderer* r, const View& view, const TextDraw& t) {
  if (t.runs.empty()) return;
  SDL_Rect dst = view.map(t.clip);
  if (dst.w <= 0 || dst.h <= 0) return;
  Cached* e = render(r, view, t, dst);
  if (!e) return;
  e->used = ++tick_;
  SDL_Rect to{dst.x, view.oy + view.len(t.top), e->w, e->h};
  if (e->w > dst.w && e->w > 0) {
    to.w = dst.w;
    to.h = e->h * dst.w / e->w;
  }
  copyClipped(r, e->tex, to, dst);
  if (textureBytes_ > kTextureBudget) trim();
}

void TextRenderer::trim() {
  dropOlderHalf(textures_, [this](Cached& e) {
    if (e.tex) SDL_DestroyTexture(e.tex);
    textureBytes_ -= static_cast<size_t>(e.w) * e.h * 4;
  });
}

void TextRenderer::clearTextures() {
  for (auto& [k, e] : textures_)
    if (e.tex) SDL_DestroyTexture(e.tex);
  textures_.clear();
  textureBytes_ = 0;
}

namespace {
class TtfFitter : public TextFitter {
 public:
  bool fits(const std::string& text, int size, bool bold, int w, int h) override {
    TextSetting setting{size, bold, 0, false};
    return layouter_.layout(text, setting, w, h).fits;
  }
  int width(const std::string& text, int size, bool bold) override {
    return layouter_.width(text, size, bold);
  }
  std::vector<std::string> lines(const std::string& text, int size, bool bold, int w) override {
    return wrapText(text, w, [&](std::string_view s) { return layouter_.width(s, size, bold); });
  }
  TextRenderer text_;
  TextLayouter layouter_{text_};
};
}  // namespace

std::unique_ptr<TextFitter> TextFitter::open(const std::string& fontFile, std::string& error) {
  auto f = std::make_unique<TtfFitter>();
  // On failure error is already filled in, and the half-opened fitter is freed on return.
  if (!f->text_.open(fontFile, error)) return nullptr;
  return f;
}

}  // namespace cy::sdl
