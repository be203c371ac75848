#pragma once
// Draws the open screen: background, then every shown element in order, styled.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/sdl/pictures.hpp"
#include "platform/look/style.hpp"
#include "platform/sdl/text.hpp"
#include "platform/sdl/view.hpp"
#include "platform/ui.hpp"

namespace cy::sdl {

using namespace cy::look;  // the shared look of the window and the browser

class Painter {
 public:
  Painter(TextRenderer& text, PictureCache& pictures) : text_(text), pictures_(pictures) {}
  ~Painter() { clear(); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  struct State {
    const Element* pressed = nullptr;
    const Element* focused = nullptr;
    const Element* refusing = nullptr;  // the field flashing a refused keystroke
    bool caretOn = false;
  };
  // The screen, then the notice over it (drawn, never pressed).
  void paint(SDL_Renderer* r, const View& view, const Ui* ui, const State& state, const Ui* notice = nullptr);
  void clear();

 private:
  void box(SDL_Renderer* r, const View& view, const Rect& rect, const Style& s, bool pressed, bool focused);
  void element(SDL_Renderer* r, const View& view, const Element& e, const State& state);
  SDL_Texture* shape(SDL_Renderer* r, int w, int h, int radius, Rgba fill, Rgba outline, int ow, int shadowY,
                     int blur, int margin);

  TextRenderer& text_;
  PictureCache& pictures_;
  std::unordered_map<std::string, SDL_Texture*> shapes_;
};

}  // namespace cy::sdl
