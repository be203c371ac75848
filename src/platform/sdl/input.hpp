#pragma once
// Mouse, touch and keyboard into pointer input, the pressed button and the focused field.
#include <SDL.h>

#include <deque>
#include <string>

#include "platform/host.hpp"
#include "platform/look/pointer.hpp"
#include "platform/sdl/window.hpp"
#include "platform/ui.hpp"

namespace cy::sdl {

class Input {
 public:
  // This frame's events; false when the player closed the window or pressed Esc.
  bool poll(ScreenHost& host, PointerInput& out, Window& window);
  // Events held back for the next frame (a second press in one frame).
  bool pending() const { return !queue_.empty(); }

  // The pressed button, the focused field, the refusal flash and the caret, as now.
  look::Marks marks(Ui* ui) const { return marks_.marks(ui, static_cast<double>(SDL_GetTicks64())); }

 private:
  void focus(Element* e, Ui* ui, Window& window);
  void unfocus(Ui* ui, bool notify);
  bool handle(const SDL_Event& e, ScreenHost& host, PointerInput& out, Window& window);
  // The window point in layout pixels.
  void toLayout(double wx, double wy, Window& window, int& x, int& y) const;

  std::deque<SDL_Event> queue_;
  look::PointerMarks marks_;
  SDL_FingerID finger_ = -1;
  bool fingerActive_ = false;
};

}  // namespace cy::sdl
