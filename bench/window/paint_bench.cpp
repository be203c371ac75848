// Drawing one frame of the town map in the window backend, into an offscreen software target.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/sdl/measure.hpp"
#include "platform/sdl/painter.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {

// A steady frame (textures cached), and one where the pressed button changes each time.
void paintFrames(benchmark::State& state, bool togglePress) {
  // SDL picks its video driver inside SDL_Init, so the hint has to come first; the offscreen
  // driver opens no window.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  // The renderer draws straight into the surface's pixels, so the surface must outlive it: the end
  // of this function destroys the renderer first.
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::string error;
  sdl::TextRenderer text;
  if (!text.open(sdl::findFontFile(""), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  sdl::PictureCache pictures(DataPaths{CY_BENCH_DATA_DIR, CY_BENCH_GEN_DIR});
  static const ScreenCatalog catalog = ScreenCatalog::load(CY_BENCH_DATA_DIR);
  SaveStore store;
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  ScreenHost host(store, music, random, log, catalog, gameRegistry());
  host.start();
  host.openNow(5);
  {
    // The inner block ends the painter's life before the caches it was given are emptied.
    sdl::Painter painter(text, pictures);
    const Element* button = host.ui()->find("FXyinhangButton");
    size_t i = 0;
    for (auto _ : state) {
      sdl::Painter::State s;
      // With togglePress, i runs 0, 1, 2, 3: odd frames show the button pressed and even ones do
      // not, so each frame differs from the one before.
      if (togglePress && (i++ & 1)) s.pressed = button;
      painter.paint(r, sdl::View{}, host.ui(), s, &host.notice().ui());
    }
  }
  // SDL_DestroyRenderer frees the renderer's textures too, so cached ones are dropped while their
  // renderer still exists.
  pictures.clear();
  text.clearTextures();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

void BM_PaintTownMap(benchmark::State& state) { paintFrames(state, false); }
void BM_PaintTownMapPressing(benchmark::State& state) { paintFrames(state, true); }
BENCHMARK(BM_PaintTownMap);
BENCHMARK(BM_PaintTownMapPressing);

}  // namespace
}  // namespace cy

BENCHMARK_MAIN();
