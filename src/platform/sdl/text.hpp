#pragma once
// Text: fonts by size, UTF-8 wrapping, shrinking to fit, and a cache of rendered textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/look/style.hpp"
#include "platform/sdl/view.hpp"

namespace cy::sdl {

using namespace cy::look;  // the shared look of the window and the browser

struct TextSpec {
  int size = 30;
  bool bold = false;
  int outline = 0;
  Rgba color, outlineColor = palette::ink;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  bool shrink = true;  // shrink down to kMinSize when it does not fit, then clip
};

class TextRenderer {
 public:
  static constexpr int kMinSize = 20;

  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool open(const std::string& fontFile, std::string& error);

  struct Layout {
    std::vector<std::string> lines;
    int size = 0;       // the size it was laid out at (after shrinking)
    int lineSkip = 0;   // layout px between line tops
    int height = 0;     // of all lines
    bool fits = false;  // within the box at that size
  };
  // Wraps at size (and smaller, when look.shrink) into a w x h box; cached.
  const Layout& layout(const std::string& text, const TextSpec& look, int w, int h);
  bool fits(const std::string& text, int size, bool bold, int w, int h);
  int lineSkip(int size) const;

  // Draws text into box (layout px) through view, clipped to the box.
  void draw(SDL_Renderer* r, const View& view, const std::string& text, const TextSpec& look, const Rect& box);
  // Width of text at size px, bold or not.
  int measure(std::string_view text, int size, bool bold);

  // Drops cached textures (the renderer is going away).
  void clearTextures();
  uint64_t rendered() const { return rendered_; }  // textures made so far

 private:
  TTF_Font* font(int px, bool bold, int outline);
  struct Cached {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
  };
  void trim();

  std::string file_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Layout> layouts_;
  std::unordered_map<std::string, Cached> textures_;
  size_t textureBytes_ = 0;
  uint64_t tick_ = 0;
  uint64_t rendered_ = 0;
};

}  // namespace cy::sdl
