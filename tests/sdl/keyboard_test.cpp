// Keyboard play in the window: Tab, Shift+Tab and the arrows move between the buttons in
// reading order, the one selected ringed; Enter and Space press it as a click does; Esc taps the
// way back (a message, then the back button) and quits where there is none.
#include <gtest/gtest.h>

#include "platform/describe.hpp"
#include "window_game.hpp"

namespace cy {
namespace {

TEST(WindowKeyboard, TabAndArrowsMoveInReadingOrderAndEnterPressesAsAClick) {
  std::string error;
  WindowGame g(error);
  ASSERT_TRUE(g.display) << error;
  g.host->start();
  g.store.write("power", 5);
  g.store.write("money", 5000);
  g.host->openNow(22);  // the stadium
  ASSERT_TRUE(g.run(1));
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
    ASSERT_TRUE(g.run(1));
    ASSERT_NE(g.selected(), nullptr);
    EXPECT_EQ(g.selected()->name(), order[s.at]->name()) << SDL_GetKeyName(s.key);
  }
  // The ring shows where the keyboard is, just outside the button.
  Element* swim = ui.find("YouyongButton");
  const Rect& r = swim->data().rect;
  const look::Rgba before = g.pixel(r.x - 8, r.y + r.h / 2);
  while (g.selected() != swim) {
    g.key(SDLK_TAB);
    ASSERT_TRUE(g.run(1));
  }
  EXPECT_EQ(g.pixel(r.x - 8, r.y + r.h / 2), look::palette::tealDark);
  EXPECT_NE(before, look::palette::tealDark);
  // Enter swims, as a click does.
  g.key(SDLK_RETURN);
  ASSERT_TRUE(g.run(3));
  EXPECT_TRUE(ui.find("YouyongText")->visible());
  EXPECT_EQ(g.store.read("money"), 4900);
  EXPECT_EQ(g.store.read("power"), 4);
}

TEST(WindowKeyboard, SpacePressesAndEscGoesBackAsTheBrowsersBackDoes) {
  std::string error;
  WindowGame g(error);
  ASSERT_TRUE(g.display) << error;
  g.host->start();
  g.store.write("power", 5);
  g.store.write("money", 5000);
  g.store.write("time", 8);
  g.store.write("kaixueshijian1", 1);
  g.host->openNow(22);
  ASSERT_TRUE(g.run(1));
  Ui* ui = g.host->ui();
  while (!g.selected() || g.selected()->name() != "JianshenButton") {
    g.key(SDLK_TAB);
    ASSERT_TRUE(g.run(1));
  }
  g.key(SDLK_SPACE);
  ASSERT_TRUE(g.run(3));
  ASSERT_TRUE(ui->find("JianshenText")->visible());
  // Esc: the message closes, then the stadium's back button, the campus map's, the town's.
  g.key(SDLK_ESCAPE);
  ASSERT_TRUE(g.run(3));
  EXPECT_FALSE(ui->find("JianshenText")->visible());
  EXPECT_EQ(g.host->screenNumber(), 22);
  for (int to : {6, 5, 4}) {
    g.key(SDLK_ESCAPE);
    ASSERT_TRUE(g.run(3));
    EXPECT_EQ(g.host->screenNumber(), to);
  }
  // The dorm has no way back: Esc quits, as it did before there was one.
  ASSERT_EQ(backTarget(*g.host->ui()), nullptr);
  g.key(SDLK_ESCAPE);
  EXPECT_FALSE(g.run(1));
}

}  // namespace
}  // namespace cy
