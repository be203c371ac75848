#pragma once
// Mouse, touch and keyboard into pointer input, the pressed button and the focused field.
#include <SDL.h>

#include <deque>
#include <string>

#include "platform/host.hpp"
#include "platform/sdl/window.hpp"
#include "platform/ui.hpp"

namespace cy::sdl {

class Input {
 public:
  // This frame's events; false when the player closed the window or pressed Esc.
  bool poll(ScreenHost& host, PointerInput& out, Window& window);
  // Events held back for the next frame (a second press in one frame).
  bool pending() const { return !queue_.empty(); }

  // The button shown pressed: the one the press began on, while the pointer is over it.
  Element* pressed(Ui* ui) const;
  // The input field being edited, or null.
  Element* focused(Ui* ui) const;
  // When editing began (SDL ticks), for the caret's blink.
  Uint64 focusTicks() const { return focusTicks_; }
  // The field that refused what was just typed, while it flashes; or null.
  Element* refusing(Ui* ui) const;

 private:
  struct Ref {
    const Ui* ui = nullptr;
    std::string name;
    Element* get(Ui* cur) const;
  };
  void focus(Element* e, Ui* ui, Window& window);
  void unfocus(Ui* ui, bool notify);
  bool handle(const SDL_Event& e, ScreenHost& host, PointerInput& out, Window& window);
  void moveTo(double wx, double wy, Window& window);

  std::deque<SDL_Event> queue_;
  Ref press_, focus_, refused_;
  bool down_ = false;
  SDL_FingerID finger_ = -1;
  bool fingerActive_ = false;
  int x_ = -1, y_ = -1;  // layout pixels
  Uint64 focusTicks_ = 0, refusedTicks_ = 0;
};

}  // namespace cy::sdl
