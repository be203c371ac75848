#pragma once
// The window and its renderer: letterboxed layout, HiDPI, fullscreen, pacing, read-back.
#include <SDL.h>

#include <string>

#include "platform/sdl/view.hpp"

namespace cy::sdl {

// The window's first size, in points: portrait 9:16 as the layout, most of the display's usable
// height (so that small and bold text is drawn large enough to read), within its width; 450x800
// when there is no display to measure (offscreen, or the query fails).
struct WindowSize {
  int w = 450, h = 800;
  bool operator==(const WindowSize&) const = default;
};
WindowSize windowSizeFor(const SDL_Rect* usable);
WindowSize initialWindowSize(bool offscreen);

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(bool hidden, std::string& error);
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }

  // Layout to drawable pixels (HiDPI), letterboxed.
  View drawableView() const;
  // Layout to window points (where mouse and touch land).
  View pointView() const;
  void toggleFullscreen();

  // Something outside the game asks for a redraw (resize, expose).
  void markDirty() { dirty_ = true; }
  bool takeDirty() {
    bool d = dirty_;
    dirty_ = false;
    return d;
  }

  // A render target of the layout's size, for shots.
  SDL_Texture* layoutTarget();
  // The layout target's pixels as a new surface.
  SDL_Surface* readLayout(std::string& error);

  // Waits out the rest of the frame: asleep until an event when nothing was drawn, else
  // topping up to 60 per second; returns the frame's length in seconds (at most 0.1).
  double pace(bool drew, bool inputPending);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  bool dirty_ = true;
  bool waitsForEvents_ = true;  // the display sends events, and SDL can wait for them
  Uint64 last_ = 0;
};

}  // namespace cy::sdl
