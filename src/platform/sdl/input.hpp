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
  // This frame's events; false when the player closed the window, or pressed Esc where the
  // screen has no way back.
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
  // The keyboard: Tab, Shift+Tab and the arrows move between the controls, Enter and Space tap
  // the one selected, Esc taps the way back. False when Esc finds no way back (the game quits).
  bool key(SDL_Keycode k, Uint16 mod, ScreenHost& host, Window& window);
  // A press and a release at the element's centre, queued first, as a mouse click makes them.
  void tap(const Element& e, Window& window);

  std::deque<SDL_Event> queue_;
  look::PointerMarks marks_;
  SDL_FingerID finger_ = -1;
  bool fingerActive_ = false;
};

}  // namespace cy::sdl
