// The window past the layout and at its own size: a tall or wide window shows the backdrop's own
// art and colours out to its edges (never bars, never a mirrored copy), the stat bar reaches the
// top, the first window fits the display, and small bold text keeps its strokes apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/screen_data.hpp"
#include "platform/sdl/measure.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/window.hpp"
#include "platform/ui.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;
using look::Rgba;

// A background drawn taller than the layout, as every background is: a band of its own colour
// above and below the layout, and a left and a right strip of their own inside the layout.
constexpr const char* kTallArt =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1760" viewBox="0 -240 720 1760">
<rect x="0" y="-240" width="720" height="240" fill="#CC3344"/>
<rect x="0" y="0" width="720" height="1280" fill="#33CC44"/>
<rect x="0" y="0" width="40" height="1280" fill="#2244EE"/>
<rect x="680" y="0" width="40" height="1280" fill="#EEDD22"/>
<rect x="0" y="1280" width="720" height="240" fill="#3344CC"/>
</svg>)";
constexpr const char* kOtherArt =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1760" viewBox="0 -240 720 1760">
<rect x="0" y="-240" width="720" height="1760" fill="#884422"/>
</svg>)";

struct Canvas {
  sdl::Window window;
  std::string fontFile = sdl::findFontFile("");
  sdl::TextRenderer text;
  // A folder of this test's own: the tests run side by side, each in its own process.
  fs::path dir = fs::path(CY_TEST_OUT) / ("bleed-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::unique_ptr<sdl::PictureCache> pictures;

  bool open(std::string& error) {
    fs::remove_all(dir);
    fs::create_directories(dir / "art" / "bg");
    std::ofstream(dir / "art" / "bg" / "tall.svg") << kTallArt;
    std::ofstream(dir / "art" / "bg" / "other.svg") << kOtherArt;
    pictures = std::make_unique<sdl::PictureCache>(DataPaths{dir.string(), ""});
    return window.open(true, error) && text.open(fontFile, error);
  }

  // The screen drawn into a target of w x h pixels, as the window draws it; its pixels as RGBA.
  std::vector<Rgba> paint(const std::string& screenJson, int w, int h) {
    ScreenData data = ScreenCatalog::parse(screenJson, "bleed.json", ".");
    Ui ui{data};
    SDL_Renderer* r = window.renderer();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    EXPECT_NE(target, nullptr) << SDL_GetError();
    SDL_SetRenderTarget(r, target);
    {
      sdl::Painter painter(text, *pictures);
      painter.paint(r, sdl::View::fit(w, h), &ui, {});
    }
    std::vector<Rgba> px(static_cast<size_t>(w) * h);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4), 0)
        << SDL_GetError();
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    pictures->clear();
    return px;
  }
};

bool near(Rgba a, Rgba b) {
  auto d = [](uint8_t x, uint8_t y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= 6 && d(a.g, b.g) <= 6 && d(a.b, b.b) <= 6;
}

std::string hex(Rgba c) {
  char s[16];
  std::snprintf(s, sizeof s, "#%02X%02X%02X", c.r, c.g, c.b);
  return s;
}

TEST(WindowBleed, TheBackdropReachesEveryEdgeWithItsOwnArt) {
  Canvas c;
  std::string error;
  ASSERT_TRUE(c.open(error)) << error;
  const std::string plain = R"({"number": 9, "class": "X", "background": "art/bg/tall.svg", "elements": []})";
  const Rgba top{0xCC, 0x33, 0x44}, middle{0x33, 0xCC, 0x44}, bottom{0x33, 0x44, 0xCC};
  const Rgba left{0x22, 0x44, 0xEE}, right{0xEE, 0xDD, 0x22};

  // A tall phone's window, 390x1000: the layout is 390x693 in the middle; its art's own bands
  // fill 130 px above and below it, and past them its outermost rows continue.
  const int w = 390, h = 1000;
  sdl::View v = sdl::View::fit(w, h);
  ASSERT_GT(v.oy, v.len(240));  // taller than the art: some of the band lies past it
  std::vector<Rgba> px = c.paint(plain, w, h);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x]; };
  struct Probe {
    const char* where;
    int y;
    Rgba want;
  } tall[] = {
      {"past the art, top", 1, top},
      {"the art above the layout", v.oy - v.len(120), top},
      {"the layout", v.oy + v.len(640), middle},
      {"the art below the layout", v.oy + v.len(1280 + 120), bottom},
      {"past the art, bottom", h - 2, bottom},
  };
  for (const auto& p : tall)
    EXPECT_TRUE(near(at(w / 2, p.y), p.want))
        << p.where << ": " << hex(at(w / 2, p.y)) << ", not " << hex(p.want);

  // A wide window: beside the layout, each side's own edge colour.
  const int ww = 900, wh = 400;
  sdl::View wv = sdl::View::fit(ww, wh);
  px = c.paint(plain, ww, wh);
  auto wide = [&](int x, int y) { return px[static_cast<size_t>(y) * ww + x]; };
  EXPECT_TRUE(near(wide(2, wh / 2), left)) << hex(wide(2, wh / 2));
  EXPECT_TRUE(near(wide(ww - 3, wh / 2), right)) << hex(wide(ww - 3, wh / 2));
  EXPECT_TRUE(near(wide(ww / 2, wh / 2), middle)) << hex(wide(ww / 2, wh / 2));
  EXPECT_GT(wv.ox, 0);
}

TEST(WindowBleed, APictureOverTheWholeLayoutAndTheStatBarReachTheEdgesToo) {
  Canvas c;
  std::string error;
  ASSERT_TRUE(c.open(error)) << error;
  // The dialog's way: a picture over the whole layout shows another place; the stat bar on top.
  const std::string screen = R"({"number": 9, "class": "X", "background": "art/bg/tall.svg", "elements": [
    {"name": "Backdrop", "kind": "image", "rect": [0, 0, 720, 1280], "picture": "art/bg/other.svg"},
    {"name": "Bar", "kind": "panel", "rect": [0, 0, 720, 112], "style": "statbar"}
  ]})";
  const int w = 390, h = 1000;
  std::vector<Rgba> px = c.paint(screen, w, h);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x]; };
  const Rgba other{0x88, 0x44, 0x22};
  EXPECT_TRUE(near(at(w / 2, 1), look::palette::night)) << hex(at(w / 2, 1));  // the stat bar, up to the top
  EXPECT_TRUE(near(at(w / 2, h - 2), other)) << hex(at(w / 2, h - 2));         // the picture's own, below
  EXPECT_TRUE(near(at(w / 2, h / 2), other)) << hex(at(w / 2, h / 2));
}

// Bold text as a window of each size draws it: heavier than the regular weight, and never so much
// that dense characters close up into blobs (the font's own bold at 20 px drew 鑫 twice as dark).
TEST(WindowText, SmallBoldStaysOpenAtTheSizesAWindowDrawsItAt) {
  Canvas c;
  std::string error;
  ASSERT_TRUE(c.open(error)) << error;
  look::TextLayouter layouter(c.text);
  SDL_Renderer* r = c.window.renderer();
  // The ink of a 32 px label drawn at a window's scale: pixels more than half lit.
  auto ink = [&](double scale, bool bold) {
    look::TextLook t;
    t.size = 32;
    t.bold = bold;
    t.color = look::palette::white;
    look::DrawList list;
    look::addText(list, layouter, "富鑫银行 领取补助 名师辅导", t, {0, 0, 720, 60});
    sdl::View v;
    v.scale = scale;
    const int w = static_cast<int>(720 * scale) + 8, h = static_cast<int>(60 * scale) + 8;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    c.text.draw(r, v, std::get<look::TextDraw>(list.at(0)));
    std::vector<Rgba> px(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    return std::count_if(px.begin(), px.end(), [](Rgba p) { return p.r > 128; });
  };
  for (double scale : {0.5, 0.625, 0.7, 0.8, 0.9}) {
    SCOPED_TRACE("a window at " + std::to_string(scale) + " of the layout");
    double ratio = static_cast<double>(ink(scale, true)) / static_cast<double>(ink(scale, false));
    if (std::getenv("CY_PRINT_INK")) std::printf("scale %.3f: bold/regular ink %.2f\n", scale, ratio);
    EXPECT_GT(ratio, 1.15) << "no heavier than the regular weight";
    EXPECT_LT(ratio, 1.7) << "so heavy that the strokes run together";
  }
}

TEST(WindowSize, MostOfTheUsableHeightInThePortraitOfTheLayout) {
  struct Case {
    const char* display;
    SDL_Rect usable;
    bool known;
    sdl::WindowSize want;
  } cases[] = {
      {"a 1080p desktop under a panel", {0, 0, 1920, 1040}, true, {526, 936}},
      {"a small laptop", {0, 0, 1366, 728}, true, {368, 655}},
      {"a portrait monitor", {0, 0, 1080, 1880}, true, {951, 1692}},
      {"narrower than the layout's portrait", {0, 0, 500, 1500}, true, {450, 800}},
      {"a tiny display", {0, 0, 200, 200}, true, {180, 320}},
      {"no display to measure", {0, 0, 0, 0}, false, {450, 800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    sdl::WindowSize s = sdl::windowSizeFor(c.known ? &c.usable : nullptr);
    EXPECT_EQ(s.w, c.want.w);
    EXPECT_EQ(s.h, c.want.h);
    EXPECT_NEAR(static_cast<double>(s.w) / s.h, 9.0 / 16, 0.01);
  }
  // Offscreen there is no desktop: the default.
  EXPECT_EQ(sdl::initialWindowSize(true), sdl::WindowSize{});
}

}  // namespace
}  // namespace cy
