#pragma once
// Text in the window: fonts by size, their widths for the shared layout, and the laid-out
// runs rendered into cached textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/look/draw_list.hpp"
#include "platform/look/text_layout.hpp"
#include "platform/sdl/view.hpp"

namespace cy::sdl {

using namespace cy::look;  // the shared look of the window and the browser

class TextRenderer : public look::Fonts {
 public:
  TextRenderer() = default;
  ~TextRenderer() override;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool open(const std::string& fontFile, std::string& error);

  // Fonts: width of text at size px, bold or not; the height of a line box.
  int width(std::string_view text, int size, bool bold) override;
  int height(int size) override;

  // Draws the text's runs through view, clipped to its box.
  void draw(SDL_Renderer* r, const View& view, const look::TextDraw& text);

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
  Cached* render(SDL_Renderer* r, const View& view, const look::TextDraw& text, const SDL_Rect& dst);
  void trim();

  std::string file_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Cached> textures_;
  size_t textureBytes_ = 0;
  uint64_t tick_ = 0;
  uint64_t rendered_ = 0;
};

}  // namespace cy::sdl
