// Keyboard play in the window: Tab, Shift+Tab and the arrows move between the buttons in
// reading order, the one selected ringed; Enter and Space press it as a click does; Esc taps the
// way back (a message, then the back button) and quits where there is none.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/describe.hpp"
#include "platform/display.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/look/style.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

const ScreenCatalog& catalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

struct KeyboardGame {
  SaveStore store;
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log{false};
  std::unique_ptr<Display> display;
  std::unique_ptr<ScreenHost> host;

  explicit KeyboardGame(std::string& error) {
    display = makeWindowDisplay(DisplayOptions{DataPaths{CY_SOURCE_DATA_DIR, CY_GEN_DIR}, "", false}, error);
    if (display) host = std::make_unique<ScreenHost>(store, music, random, log, catalog(), gameRegistry());
  }
  // Frames until the events pushed have been taken; false when the window asked to quit.
  bool frames(int n) {
    for (int i = 0; i < n; ++i) {
      PointerInput in;
      if (!display->poll(*host, in)) return false;
      host->runFrame(in, 1.0 / 60);
      display->present(*host);
    }
    return true;
  }
  void key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
  }
  const Element* selected() { return static_cast<sdl::SdlDisplay&>(*display).marks(host->ui()).selected; }
  look::Rgba pixel(int x, int y) {
    std::string file = (fs::path(CY_TEST_OUT) / ("keys-" + std::to_string(::getpid()) + ".png")).string(),
                error;
    EXPECT_TRUE(display->savePng(file, error)) << error;
    SDL_Surface* s = IMG_Load(file.c_str());
    fs::remove(file);
    if (!s) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
    look::Rgba c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgb);
    return c;
  }
};

TEST(WindowKeyboard, TabAndArrowsMoveInReadingOrderAndEnterPressesAsAClick) {
  std::string error;
  KeyboardGame g(error);
  ASSERT_TRUE(g.display) << error;
  g.host->start();
  g.store.write("power", 5);
  g.store.write("money", 5000);
  g.host->openNow(22);  // the stadium
  ASSERT_TRUE(g.frames(1));
  Ui& ui = *g.host->ui();
  const std::vector<Element*> order = reachableControls(ui);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0]->name(), "ShezhiButton");  // top left first, then the rows
  EXPECT_EQ(order.back()->name(), "FanhuiButton");
  EXPECT_EQ(g.selected(), nullptr);
  struct Step {
    SDL_Keycode key;
    Uint16 mod;
    size_t at;  // in order; order.size() - 1 for the last
  } steps[] = {{SDLK_TAB, KMOD_NONE, 0},   {SDLK_TAB, KMOD_NONE, 1},
               {SDLK_TAB, KMOD_LSHIFT, 0}, {SDLK_DOWN, KMOD_NONE, 1},
               {SDLK_RIGHT, KMOD_NONE, 2}, {SDLK_UP, KMOD_NONE, 1},
               {SDLK_LEFT, KMOD_NONE, 0},  {SDLK_LEFT, KMOD_NONE, order.size() - 1}};
  for (const Step& s : steps) {
    g.key(s.key, s.mod);
    ASSERT_TRUE(g.frames(1));
    ASSERT_NE(g.selected(), nullptr);
    EXPECT_EQ(g.selected()->name(), order[s.at]->name()) << SDL_GetKeyName(s.key);
  }
  // The ring shows where the keyboard is, just outside the button.
  Element* swim = ui.find("YouyongButton");
  const Rect& r = swim->data().rect;
  const look::Rgba before = g.pixel(r.x - 8, r.y + r.h / 2);
  while (g.selected() != swim) {
    g.key(SDLK_TAB);
    ASSERT_TRUE(g.frames(1));
  }
  EXPECT_EQ(g.pixel(r.x - 8, r.y + r.h / 2), look::palette::tealDark);
  EXPECT_NE(before, look::palette::tealDark);
  // Enter swims, as a click does.
  g.key(SDLK_RETURN);
  ASSERT_TRUE(g.frames(3));
  EXPECT_TRUE(ui.find("YouyongText")->visible());
  EXPECT_EQ(g.store.read("money"), 4900);
  EXPECT_EQ(g.store.read("power"), 4);
}

TEST(WindowKeyboard, SpacePressesAndEscGoesBackAsTheBrowsersBackDoes) {
  std::string error;
  KeyboardGame g(error);
  ASSERT_TRUE(g.display) << error;
  g.host->start();
  g.store.write("power", 5);
  g.store.write("money", 5000);
  g.store.write("time", 8);
  g.store.write("kaixueshijian1", 1);
  g.host->openNow(22);
  ASSERT_TRUE(g.frames(1));
  Ui* ui = g.host->ui();
  while (!g.selected() || g.selected()->name() != "JianshenButton") {
    g.key(SDLK_TAB);
    ASSERT_TRUE(g.frames(1));
  }
  g.key(SDLK_SPACE);
  ASSERT_TRUE(g.frames(3));
  ASSERT_TRUE(ui->find("JianshenText")->visible());
  // Esc: the message closes, then the stadium's back button, the campus map's, the town's.
  g.key(SDLK_ESCAPE);
  ASSERT_TRUE(g.frames(3));
  EXPECT_FALSE(ui->find("JianshenText")->visible());
  EXPECT_EQ(g.host->screenNumber(), 22);
  for (int to : {6, 5, 4}) {
    g.key(SDLK_ESCAPE);
    ASSERT_TRUE(g.frames(3));
    EXPECT_EQ(g.host->screenNumber(), to);
  }
  // The dorm has no way back: Esc quits, as it did before there was one.
  ASSERT_EQ(backTarget(*g.host->ui()), nullptr);
  g.key(SDLK_ESCAPE);
  EXPECT_FALSE(g.frames(1));
}

}  // namespace
}  // namespace cy
