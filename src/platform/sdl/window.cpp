#include "platform/sdl/window.hpp"

#include <algorithm>

namespace cy::sdl {

namespace {
constexpr int kMinWindowH = 320;
}  // namespace

WindowSize windowSizeFor(const SDL_Rect* usable) {
  WindowSize size;  // 450x800 where there is no desktop to measure
  if (!usable || usable->w <= 0 || usable->h <= 0) return size;
  // Most of the usable height (the rest for the title bar and a margin), within its width.
  int h = std::min(usable->h * 9 / 10, usable->w * 9 / 10 * 16 / 9);
  size.h = std::max(h, kMinWindowH);
  size.w = size.h * 9 / 16;
  return size;
}

WindowSize initialWindowSize(bool offscreen) {
  SDL_Rect usable;
  bool known = !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0;
  return windowSizeFor(known ? &usable : nullptr);
}

// Goes from dependent to owner: the texture belongs to the renderer and the renderer to the
// window. The tests cover an open() that failed halfway.
Window::~Window() {
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(bool hidden, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // Offscreen and scripted frames are only read back: the software renderer on a plain
  // framebuffer does that without loading a GL stack (some 75 MB of it).
  const char* driver = SDL_GetCurrentVideoDriver();
  // Nothing comes from an offscreen or dummy display, and there SDL waits for events by polling
  // every millisecond: an idle frame sleeps instead.
  bool offscreen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  waitsForEvents_ = !offscreen;
  if (hidden || offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  WindowSize size = initialWindowSize(offscreen);
  int w = size.w, h = size.h;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : 0);
  window_ =
      SDL_CreateWindow("大学四年 Campus Years", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Not smaller than half the layout (the smallest size its text is drawn legibly at), unless the
  // display is smaller still.
  SDL_SetWindowMinimumSize(window_, std::min(w, 360), std::min(h, 640));
  Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (hidden ? 0 : SDL_RENDERER_PRESENTVSYNC);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | rflags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  last_ = SDL_GetPerformanceCounter();
  return true;
}

View Window::drawableView() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return View::fit(w, h);
}

View Window::pointView() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return View::fit(w, h);
}

void Window::toggleFullscreen() {
  // The desktop flag includes the plain fullscreen bit, so this is true in either kind of
  // fullscreen.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  dirty_ = true;
}

SDL_Texture* Window::layoutTarget() {
  if (!target_) {
    target_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kLayoutW, kLayoutH);
  }
  return target_;
}

// The caller owns the surface and frees it with SDL_FreeSurface. Null means error is set.
SDL_Surface* Window::readLayout(std::string& error) {
  SDL_Texture* t = layoutTarget();
  if (!t) {
    error = std::string("no render target: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kLayoutW, kLayoutH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Texture* old = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  // SDL reads from the current target, hence the switch; the result is checked only after the old
  // target is back, so a failed read restores it too.
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  SDL_SetRenderTarget(renderer_, old);
  if (rc != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

double Window::pace(bool drew, bool inputPending) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double frame = 1.0 / 60;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq;
  // With vsync a drawn frame has waited in present already; this tops up when it has not.
  int ms = static_cast<int>((frame - spent) * 1000);
  if (ms > 0 && !inputPending) {
    if (drew || !waitsForEvents_)
      SDL_Delay(static_cast<Uint32>(ms));
    else
      SDL_WaitEventTimeout(nullptr, ms);
  }
  Uint64 now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - last_) / freq;
  last_ = now;
  return std::min(dt, 0.1);
}

}  // namespace cy::sdl
