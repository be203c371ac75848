#pragma once
// Draws the open screen in the window: the shared layout's draw list, rasterized with SDL.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/look/compose.hpp"
#include "platform/sdl/pictures.hpp"
#include "platform/sdl/text.hpp"
#include "platform/sdl/view.hpp"
#include "platform/ui.hpp"

namespace cy::sdl {

using namespace cy::look;  // the shared look of the window and the browser

class Painter {
 public:
  Painter(TextRenderer& text, PictureCache& pictures) : text_(text), pictures_(pictures), layouter_(text) {}
  ~Painter() { clear(); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  using State = look::Marks;
  // The screen, then the notice over it (drawn, never pressed).
  void paint(SDL_Renderer* r, const View& view, const Ui* ui, const State& state, const Ui* notice = nullptr);
  void clear();

 private:
  // The sky under the background, then each drawing in order.
  void raster(SDL_Renderer* r, const View& view, const DrawList& list);
  // target: the whole render target (the layout's clip does not hold past the layout).
  void box(SDL_Renderer* r, const View& view, const BoxDraw& b, const SDL_Rect& target);
  void paintBox(SDL_Renderer* r, const View& view, const BoxDraw& b, const SDL_Rect& d);
  SDL_Texture* shape(SDL_Renderer* r, int w, int h, int radius, Rgba fill, Rgba outline, int ow, int shadowY,
                     int blur, int margin);

  TextRenderer& text_;
  PictureCache& pictures_;
  TextLayouter layouter_;
  DrawList list_;
  std::unordered_map<std::string, SDL_Texture*> shapes_;
};

}  // namespace cy::sdl
