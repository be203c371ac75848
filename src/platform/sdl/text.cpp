#include "platform/sdl/text.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/sdl/measure.hpp"

namespace cy::sdl {
namespace {

constexpr size_t kTextureBudget = 48u << 20;

size_t charLen(unsigned char b) { return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1; }

uint32_t decode(std::string_view s, size_t i, size_t n) {
  auto b = static_cast<unsigned char>(s[i]);
  if (n == 1) return b;
  uint32_t cp = b & (0x7F >> n);
  for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool isCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || cp == 0x2026 || cp == 0x2014 || cp == 0x201C || cp == 0x201D ||
         cp == 0x2018 || cp == 0x2019 || cp == 0x00B7 || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Not at the start of a line.
bool closing(std::string_view ch) {
  static const std::string_view set[] = {"，", "。", "！", "？", "、", "；", "：", "”", "）", "」", "』", "》",
                                         "〉", "】", "…", "’", "～", "%", ",", ".", "!", "?", ";", ":", ")"};
  return std::find(std::begin(set), std::end(set), ch) != std::end(set);
}
// Not at the end of a line.
bool opening(std::string_view ch) {
  static const std::string_view set[] = {"“", "（", "《", "「", "『", "【", "‘", "〈", "("};
  return std::find(std::begin(set), std::end(set), ch) != std::end(set);
}

struct Token {
  std::string text;
  bool spaceBefore = false;
};

std::vector<Token> tokens(std::string_view para) {
  std::vector<Token> out;
  bool space = false, glueNext = false, inWord = false;
  for (size_t i = 0; i < para.size();) {
    size_t n = std::min(charLen(static_cast<unsigned char>(para[i])), para.size() - i);
    std::string_view ch = para.substr(i, n);
    uint32_t cp = decode(para, i, n);
    i += n;
    if (cp == ' ' || cp == '\t' || cp == 0x3000) {
      space = true;
      inWord = false;
      continue;
    }
    bool cjk = isCjk(cp);
    if (!out.empty() && !space && (glueNext || closing(ch) || (!cjk && inWord))) {
      out.back().text += ch;  // stays with what comes before
    } else {
      out.push_back({std::string(ch), space && !out.empty()});
    }
    glueNext = opening(ch);
    inWord = !cjk && !glueNext;
    space = false;
  }
  return out;
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    for (const Token& t : tokens(para)) {
      std::string cand = line.empty() ? t.text : line + (t.spaceBefore ? " " : "") + t.text;
      if (measure(cand) <= width) {
        line = std::move(cand);
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      line.clear();
      if (measure(t.text) <= width) {
        line = t.text;
        continue;
      }
      // Wider than the line on its own: break between characters.
      for (size_t i = 0; i < t.text.size();) {
        size_t n = std::min(charLen(static_cast<unsigned char>(t.text[i])), t.text.size() - i);
        std::string c = line + t.text.substr(i, n);
        if (!line.empty() && measure(c) > width) {
          lines.push_back(line);
          line = t.text.substr(i, n);
        } else {
          line = std::move(c);
        }
        i += n;
      }
    }
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

std::string findFontFile(const std::string& choice) {
  std::error_code ec;
  if (!choice.empty()) return std::filesystem::is_regular_file(choice, ec) ? choice : std::string();
  const char* known = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (std::filesystem::is_regular_file(known, ec)) return known;
  std::string found;
  if (FILE* p = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
    char buf[1024];
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    found.assign(buf, n);
  }
  return !found.empty() && std::filesystem::is_regular_file(found, ec) ? found : std::string();
}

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
  if (!font(30, false, 0)) {
    error = "cannot open the font " + fontFile + ": " + TTF_GetError();
    return false;
  }
  return true;
}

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

int TextRenderer::measure(std::string_view text, int size, bool bold) {
  TTF_Font* f = font(size, bold, 0);
  if (!f || text.empty()) return 0;
  int w = 0, h = 0;
  std::string s(text);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

int TextRenderer::lineSkip(int size) const { return (size * 27 + 10) / 20; }  // 1.35 lines

const TextRenderer::Layout& TextRenderer::layout(const std::string& text, const TextSpec& look, int w, int h) {
  std::string key = text + '\x1f' + std::to_string(look.size) + ',' + std::to_string(look.bold) + ',' +
                    std::to_string(look.outline) + ',' + std::to_string(look.shrink) + ',' + std::to_string(w) +
                    ',' + std::to_string(h);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  if (layouts_.size() > 4000) layouts_.clear();
  Layout l;
  int size = look.size;
  while (true) {
    int pad = 2 * look.outline;
    l.lines = wrapText(text, w - pad, [&](std::string_view s) { return measure(s, size, look.bold); });
    l.size = size;
    l.lineSkip = lineSkip(size);
    TTF_Font* f = font(size, look.bold, 0);
    int fh = f ? TTF_FontHeight(f) : size;
    l.height = static_cast<int>(l.lines.size() - 1) * l.lineSkip + fh + pad;
    bool wide = false;
    for (auto& line : l.lines) wide |= measure(line, size, look.bold) + pad > w;
    l.fits = !wide && l.height <= h;
    if (l.fits || !look.shrink || size <= kMinSize) break;
    size = std::max(kMinSize, size - 2);
  }
  return layouts_.emplace(key, std::move(l)).first->second;
}

bool TextRenderer::fits(const std::string& text, int size, bool bold, int w, int h) {
  TextSpec look;
  look.size = size;
  look.bold = bold;
  look.shrink = false;
  return layout(text, look, w, h).fits;
}

void TextRenderer::draw(SDL_Renderer* r, const View& view, const std::string& text, const TextSpec& look,
                        const Rect& box) {
  if (text.empty() || box.w <= 0 || box.h <= 0) return;
  const Layout& l = layout(text, look, box.w, box.h);
  SDL_Rect dst = view.map(box);
  int px = std::max(4, view.len(l.size)), outline = look.outline > 0 ? std::max(1, view.len(look.outline)) : 0;
  const Rgba& c = look.color;
  const Rgba& oc = look.outlineColor;
  char head[96];
  std::snprintf(head, sizeof head, "%d,%d,%d,%02x%02x%02x%02x,%02x%02x%02x,%d,%d,%d|", px, look.bold, outline, c.r, c.g,
                c.b, c.a, oc.r, oc.g, oc.b, dst.w, static_cast<int>(look.align), view.len(l.lineSkip));
  std::string key = head;
  for (auto& line : l.lines) key += line + '\n';
  Cached& e = textures_[key];
  if (!e.tex) {
    TTF_Font* f = font(px, look.bold, 0);
    TTF_Font* fo = outline ? font(px, look.bold, outline) : nullptr;
    if (!f) return;
    int skip = view.len(l.lineSkip);
    int fh = fo ? TTF_FontHeight(fo) : TTF_FontHeight(f);
    int height = static_cast<int>(l.lines.size() - 1) * skip + fh;
    // Lines were wrapped at the layout size; at the window's size hinting can make one a few
    // pixels wider than the box. The texture is then as wide as that line and drawn scaled
    // into the box, so nothing is cut off.
    int width = dst.w;
    for (auto& line : l.lines) {
      int lw = 0, lh = 0;
      if (!line.empty() && TTF_SizeUTF8(fo ? fo : f, line.c_str(), &lw, &lh) == 0) width = std::max(width, lw);
    }
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!all) return;
    SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, c.r, c.g, c.b, 0));
    for (size_t i = 0; i < l.lines.size(); ++i) {
      if (l.lines[i].empty()) continue;
      SDL_Surface* fill = TTF_RenderUTF8_Blended(f, l.lines[i].c_str(), {c.r, c.g, c.b, 255});
      SDL_Surface* ring = fo ? TTF_RenderUTF8_Blended(fo, l.lines[i].c_str(), {oc.r, oc.g, oc.b, 255}) : nullptr;
      SDL_Surface* wide = ring ? ring : fill;
      if (wide) {
        int x = look.align == HAlign::Left ? 0
                : look.align == HAlign::Right ? width - wide->w
                                              : (width - wide->w) / 2;
        SDL_Rect at{x, static_cast<int>(i) * skip, wide->w, wide->h};
        if (ring) {
          SDL_SetSurfaceBlendMode(ring, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(ring, nullptr, all, &at);
          SDL_Rect in{x + outline, at.y + outline, 0, 0};
          if (fill) {
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fill, nullptr, all, &in);
          }
        } else {
          SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(fill, nullptr, all, &at);
        }
      }
      if (fill) SDL_FreeSurface(fill);
      if (ring) SDL_FreeSurface(ring);
    }
    e.tex = SDL_CreateTextureFromSurface(r, all);
    e.w = all->w;
    e.h = all->h;
    SDL_FreeSurface(all);
    if (!e.tex) return;
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    if (c.a < 255) SDL_SetTextureAlphaMod(e.tex, c.a);
    textureBytes_ += static_cast<size_t>(e.w) * e.h * 4;
    ++rendered_;
  }
  e.used = ++tick_;
  int y = dst.y;
  bool top = look.valign == VAlign::Top || (look.valign == VAlign::TopIfLong && l.lines.size() > 1);
  if (!top) y += (dst.h - e.h) / 2;
  if (!l.fits && y < dst.y) y = dst.y;  // clipped: keep the start readable
  SDL_Rect to{dst.x, y, e.w, e.h};
  if (e.w > dst.w && e.w > 0) {
    to.w = dst.w;
    to.h = e.h * dst.w / e.w;
  }
  SDL_Rect oldClip;
  SDL_bool clipped = SDL_RenderIsClipEnabled(r);
  SDL_RenderGetClipRect(r, &oldClip);
  SDL_Rect clip = dst;
  if (clipped) SDL_IntersectRect(&dst, &oldClip, &clip);
  SDL_RenderSetClipRect(r, &clip);
  SDL_RenderCopy(r, e.tex, nullptr, &to);
  SDL_RenderSetClipRect(r, clipped ? &oldClip : nullptr);
  if (textureBytes_ > kTextureBudget) trim();
}

void TextRenderer::trim() {
  // Drop the older half.
  std::vector<uint64_t> uses;
  for (auto& [k, e] : textures_) uses.push_back(e.used);
  std::sort(uses.begin(), uses.end());
  uint64_t cut = uses[uses.size() / 2];
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.used < cut) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      textureBytes_ -= static_cast<size_t>(it->second.w) * it->second.h * 4;
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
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
    return text_.fits(text, size, bold, w, h);
  }
  std::vector<std::string> lines(const std::string& text, int size, bool bold, int w) override {
    return wrapText(text, w, [&](std::string_view s) { return text_.measure(s, size, bold); });
  }
  TextRenderer text_;
};
}  // namespace

std::unique_ptr<TextFitter> TextFitter::open(const std::string& fontFile, std::string& error) {
  auto f = std::make_unique<TtfFitter>();
  if (!f->text_.open(fontFile, error)) return nullptr;
  return f;
}

}  // namespace cy::sdl
