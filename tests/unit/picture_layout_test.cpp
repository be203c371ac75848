// People shown together stand side by side: no full picture over another's body, no head
// picture over a body; and the dorm's Valentine answers happen outside, not in the room.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

struct Rig : test::GameRig {
  Rig(std::vector<std::pair<const char*, int32_t>> keys, int32_t screen) : GameRig(7) {
    for (auto& [k, v] : keys) store.write(k, v);
    host.start();
    host.openNow(screen);
    frame();
  }
  void click(const char* name) {
    host.ui()->button(name).click();
    frame();
  }
};

// Hidden pictures do not count: only what the player would see can crowd. The rfind with position
// 0 is a test for the start of the path.
bool characterPicture(const Element& e) {
  return e.kind() == Kind::Image && e.visible() && e.picture().rfind("art/characters/", 0) == 0;
}
bool head(const Element& e) { return e.picture().find("_tou") != std::string::npos; }

// A full picture's body: the middle half of its box (the art leaves a margin either side).
Rect body(const Rect& r) { return {r.x + r.w / 4, r.y, r.w - 2 * (r.w / 4), r.h}; }
// Boxes that only share an edge do not meet. Two full pictures 280 wide at x 0 and 140 have bodies
// from 70 to 210 and from 210 to 350, and 210 < 210 is false.
bool meet(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The first picture drawn over another's body, or "".
std::string crowding(const Ui& ui) {
  std::vector<const Element*> shown;
  for (auto& e : ui.elements())
    if (characterPicture(*e)) shown.push_back(e.get());
  for (const Element* a : shown)
    for (const Element* b : shown) {
      // A head as b is skipped, because only a full picture has a body that can be covered.
      if (a == b || head(*b)) continue;
      Rect ra = head(*a) ? a->data().rect : body(a->data().rect);
      // Two full pictures are tested once, in one order, since their overlap is the same both
      // ways. A head is tested against each full picture with its whole box.
      if ((head(*a) || a < b) && meet(ra, body(b->data().rect))) return a->name() + " over " + b->name();
    }
  return "";
}

int shownCount(const Ui& ui, bool heads) {
  int n = 0;
  for (auto& e : ui.elements()) n += characterPicture(*e) && head(*e) == heads;
  return n;
}

TEST(PictureLayout, EndingPagesShowEveryoneSideBySide) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int32_t>> keys;
    // How often NextButton is pressed before looking, and how many full pictures must then show.
    // Heads are not in this count.
    int presses, full;
  } cases[] = {
      {"career page", {}, 0, 1},
      {"Fengxiao won", {{"love_fengxiao", 200}}, 1, 2},
      {"Xueling won", {{"love_xueling", 200}}, 1, 2},
      {"Qinyi won", {{"love_qinyi", 200}}, 1, 2},
      {"rival with both", {{"qinyu_love_fengxiao", 20}, {"qinyu_love_xueling", 20}}, 2, 4},
      {"rival with Fengxiao", {{"qinyu_love_fengxiao", 20}, {"love_xueling", 30}, {"love_qinyi", 30}}, 2, 3},
      {"rival with Xueling", {{"qinyu_love_xueling", 20}, {"love_fengxiao", 30}, {"love_qinyi", 30}}, 2, 3},
      {"rival with Qinyi", {{"qinyu_love_qinyi", 20}, {"love_fengxiao", 30}, {"love_xueling", 30}}, 2, 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.keys, screen::kEnding);
    for (int i = 0; i < c.presses; ++i) rig.click("NextButton");
    EXPECT_EQ(shownCount(*rig.host.ui(), false), c.full);
    EXPECT_EQ(crowding(*rig.host.ui()), "");
  }
}

TEST(PictureLayout, ValentineAnswersShowTheirBackdropOnlyWhileTheyShow) {
  for (const char* who : {"FengxiaoButton", "XuelingButton", "QinyiButton"}) {
    SCOPED_TRACE(who);
    // A new game for each answer, so that one press cannot leave its backdrop showing for the
    // next.
    Rig rig({{"time", 15}, {"xianhua", 1}, {"power", 5}}, screen::kDorm);
    Ui& ui = *rig.host.ui();
    EXPECT_FALSE(ui.get("SceneImage").visible());
    rig.click(who);
    EXPECT_TRUE(ui.get("SceneImage").visible());
    EXPECT_EQ(ui.get("SceneImage").picture(), "art/bg/lake_night.svg");
    EXPECT_EQ(crowding(ui), "");
  }
  // Without flowers the answer stays in the room.
  Rig rig({{"time", 15}, {"xianhua", 0}, {"power", 5}}, screen::kDorm);
  rig.click("FengxiaoButton");
  // The text shows that the press was answered; a button that did nothing would also leave the
  // backdrop hidden.
  EXPECT_TRUE(rig.host.ui()->get("MeimaihuaText").visible());
  EXPECT_FALSE(rig.host.ui()->get("SceneImage").visible());
}

}  // namespace
}  // namespace cy
