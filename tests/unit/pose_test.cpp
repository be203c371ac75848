// Yimeng's pictures follow the mood of the message that shows.
#include "story/pose.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {

// The mood goes in before ".svg", or before "_tou" where the name has it. A .png path comes back
// unchanged.
TEST(Pose, PictureNamesTakeTheMoodBeforeTheirEnding) {
  EXPECT_EQ(posePicture("art/characters/yimeng.svg", "sad"), "art/characters/yimeng_sad.svg");
  EXPECT_EQ(posePicture("art/characters/yimeng_tou.svg", "ill"), "art/characters/yimeng_ill_tou.svg");
  EXPECT_EQ(posePicture("art/characters/yimeng.png", "ill"), "art/characters/yimeng.png");
}

// A probe screen: two messages of different moods, one without, shown by their buttons.
class Probe : public Behaviour {
 public:
  // The context is ignored: the screen does nothing by itself, and the test shows its messages
  // through setActive.
  explicit Probe(Context&) {}
};

TEST(Pose, TheMoodShowsWhileItsMessageShowsAndAPictureSetByTheScreenStays) {
  ScreenData d = ScreenCatalog::parse(R"({"number": 0, "class": "Probe", "elements": [
      {"name": "YimengImage", "kind": "image", "rect": [10, 330, 280, 560], "picture": "art/yimeng.svg",
       "components": [{"type": "Yimengpose"}]},
      {"name": "Sad", "kind": "label", "rect": [0, 0, 1, 1], "visible": false, "components": [{"type": "Pose", "pose": "sad"}]},
      {"name": "Ill", "kind": "label", "rect": [0, 0, 1, 1], "visible": false, "components": [{"type": "Pose", "pose": "ill"}]},
      {"name": "Plain", "kind": "label", "rect": [0, 0, 1, 1], "visible": false}]})",
                                      "probe.json", ".");
  ScreenCatalog catalog = ScreenCatalog::of({d});
  Registry registry = gameRegistry();
  registry.classes["Probe"] = make<Probe>();
  test::GameRig rig(SeededRandom::kDefaultSeed, catalog, registry);
  ScreenHost& host = rig.host;
  host.start();
  Ui& ui = *host.ui();
  Element& yimeng = ui.get("YimengImage");
  auto frame = [&] { host.runFrame({}, 1.0 / 60); };
  struct Step {
    const char* show;
    const char* picture;
  } steps[] = {
      {"", "art/yimeng.svg"},          {"Sad", "art/yimeng_sad.svg"}, {"Plain", "art/yimeng.svg"},
      {"Ill", "art/yimeng_ill.svg"},   {"", "art/yimeng.svg"},
  };
  for (auto& s : steps) {
    for (const char* n : {"Sad", "Ill", "Plain"}) ui.get(n).setActive(std::string(n) == s.show);
    frame();
    EXPECT_EQ(yimeng.picture(), s.picture) << "showing " << s.show;
  }
  yimeng.setPicture("art/other.svg");  // set by the screen itself: no message changed, so it stays
  frame();
  EXPECT_EQ(yimeng.picture(), "art/other.svg");
}

}  // namespace
}  // namespace cy
