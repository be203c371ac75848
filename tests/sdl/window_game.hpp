#pragma once
// The game as the window's tests drive it: events pushed into SDL's queue, then poll and frame.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/look/style.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "screens/registry.hpp"

namespace cy {

inline const ScreenCatalog& windowCatalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

struct WindowGame {
  SaveStore store;
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log{false};
  std::unique_ptr<Display> display;
  std::unique_ptr<ScreenHost> host;

  explicit WindowGame(std::string& error) {
    display = makeWindowDisplay(DisplayOptions{DataPaths{CY_SOURCE_DATA_DIR, CY_GEN_DIR}, "", false}, error);
    if (display)
      host = std::make_unique<ScreenHost>(store, music, random, log, windowCatalog(), gameRegistry());
  }
  // n frames; false when the window asked to quit.
  bool run(int n) {
    for (int i = 0; i < n; ++i) {
      PointerInput in;
      if (!display->poll(*host, in)) return false;
      host->runFrame(in, 1.0 / 60);
      display->present(*host);
    }
    return true;
  }
  void frames(int n) { ASSERT_TRUE(run(n)) << "the window asked to quit"; }
  // A press and its release queued together, so that both reach one poll: a quick mouse click
  // or touchpad tap, or a busy phone's batched touch, over the middle of the element.
  void quickTap(const Element* e, bool finger) {
    pointer(e, finger, true);
    pointer(e, finger, false);
  }
  // A press or a release over the middle of the element (null: beside every button).
  void pointer(const Element* e, bool finger, bool down) {
    const Rect& r = e ? e->data().rect : Rect{0, 0, 2, 2};
    const sdl::Window& window = static_cast<sdl::SdlDisplay&>(*display).window();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.window(), &ww, &wh);
    sdl::View v = window.pointView();
    double x = v.ox + (r.x + r.w / 2.0) * v.scale, y = v.oy + (r.y + r.h / 2.0) * v.scale;
    for (Uint32 type : {down ? (finger ? SDL_FINGERDOWN : SDL_MOUSEBUTTONDOWN)
                             : (finger ? SDL_FINGERUP : SDL_MOUSEBUTTONUP)}) {
      SDL_Event ev{};
      ev.type = type;
      if (finger) {
        ev.tfinger.fingerId = 7;
        ev.tfinger.x = static_cast<float>(x / ww);
        ev.tfinger.y = static_cast<float>(y / wh);
      } else {
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = static_cast<int>(x);
        ev.button.y = static_cast<int>(y);
      }
      SDL_PushEvent(&ev);
    }
  }
  void textInput(const char* text) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
    SDL_PushEvent(&ev);
  }
  void key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
  }
  // The button the keyboard has selected.
  const Element* selected() { return static_cast<sdl::SdlDisplay&>(*display).marks(host->ui()).selected; }
  // The colour drawn at a layout point, read back from a shot of the frame.
  look::Rgba pixel(int x, int y) {
    // A file of this test's own: the tests run side by side, each in its own process.
    std::string file = (std::filesystem::path(CY_TEST_OUT) / ("pixel-" + std::to_string(::getpid()) + ".png"))
                           .string(),
                error;
    EXPECT_TRUE(display->savePng(file, error)) << error;
    SDL_Surface* s = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    EXPECT_NE(s, nullptr) << IMG_GetError();
    if (!s) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
    look::Rgba c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgb);
    return c;
  }
};

}  // namespace cy
