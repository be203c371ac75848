// Nothing covers what a player must read: the start-up refuses an element drawn over a shown
// button's words or a stat value, as the screen opens, whenever the element shows (a stat
// value), and with a row's message over the buttons the row leaves up; a declared overlay, an
// element drawn under, or one hidden while the button shows, is fine.
#include "platform/look/cover.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "screens/location.hpp"

namespace cy {
namespace {
using namespace field;

// A button at [40, 300, 300, 112]: its words lie inside its padding and outline.
const std::string kHead = R"({"number": 7, "class": "Shop", "elements": [
    {"name": "StatBar", "kind": "panel", "style": "statbar"},
    {"name": "Lpower", "kind": "label", "parent": "StatBar", "at": [0, 46, 144, 56], "style": "statval"},
    {"name": "Lheart", "kind": "label", "rect": [144, 46, 144, 56], "style": "statval"},
    {"name": "Ltech", "kind": "label", "rect": [288, 46, 144, 56], "style": "statval"},
    {"name": "Lmeili", "kind": "label", "rect": [432, 46, 144, 56], "style": "statval"},
    {"name": "Lmoney", "kind": "label", "rect": [576, 46, 144, 56], "style": "statval"},
    {"name": "BuyButton", "kind": "button", "rect": [40, 300, 300, 112], "style": "action"},
    {"name": "MenuButton", "kind": "button", "rect": [380, 300, 300, 112], "style": "action"},
    {"name": "Panel", "kind": "panel", "style": "message", "visible": false},
    {"name": "BoughtText", "kind": "label", "style": "msg", "visible": false})";

const Place kShop = {
    .offers{Offer("BuyButton", {}, {}, {{"BoughtText"}})},
    .entry = {7, "Shop"},
    .pages = {{"BuyButton"}},
    .messages = {"Panel", "BoughtText"},
    .opening = {"Panel"},
    .code = {"MenuButton"},
};

class Shop : public Behaviour {
 public:
  explicit Shop(Context& cx) : loc(cx, kShop) {}
  Location loc;
};

// What the start-up says of the screen with these elements added ("" : nothing).
std::string startUp(const std::string& more) {
  static std::vector<ScreenCatalog> kept;  // the places' layouts remember their screen data
  kept.push_back(ScreenCatalog::of({ScreenCatalog::parse(kHead + more + "]}", "screens/07_shop.json", ".")}));
  Registry registry;
  registry.classes["Shop"] = [](Context& cx) { return std::make_unique<Shop>(cx); };
  registry.first = 7;
  test::GameRig rig(SeededRandom::kDefaultSeed, kept.back(), registry);
  return rig.host.checkScreens();
}

TEST(Covering, WhatCoversAButtonsWordsOrAStatValueIsRefused) {
  struct Case {
    const char* what;
    std::string more;
    std::string fault;  // "" : fine
  } cases[] = {
      {"nothing over anything", "", ""},
      {"a picture over a button's words as the screen opens",
       R"(,{"name": "Sign", "kind": "image", "rect": [100, 330, 80, 40]})",
       "screens/07_shop.json: Sign covers the words of the button BuyButton"},
      {"the same, declared an overlay",
       R"(,{"name": "Sign", "kind": "image", "rect": [100, 330, 80, 40], "overlay": true})", ""},
      {"only over the button's outline", R"(,{"name": "Edge", "kind": "image", "rect": [30, 290, 12, 12]})",
       ""},
      {"a group draws nothing", R"(,{"name": "Holder", "kind": "group", "rect": [40, 300, 640, 112]})", ""},
      {"hidden as it opens, and no stat under it",
       R"(,{"name": "Card", "kind": "panel", "rect": [40, 300, 300, 112], "visible": false})", ""},
      {"in the panel a row shows, over the button the row hides",
       R"(,{"name": "Note", "kind": "label", "parent": "Panel", "at": [40, -500, 300, 40]})", ""},
      {"whenever it shows, over a stat value",
       R"(,{"name": "Toast", "kind": "label", "rect": [100, 60, 300, 40], "visible": false})",
       "screens/07_shop.json: Toast covers the words of the stat value Lpower"},
      {"a row's message over a button the row leaves up",
       R"(,{"name": "Yimeng", "kind": "image", "parent": "BoughtText", "at": [340, -600, 280, 560]})",
       "screens/07_shop.json: Yimeng covers the words of the button MenuButton (mark it \"overlay\": true if "
       "it is "
       "meant to), with a message of BuyButton"},
      {"a row's message over the buttons of its page, which it hides",
       R"(,{"name": "Yimeng", "kind": "image", "parent": "BoughtText", "at": [-20, -600, 280, 560]})", ""},
  };
  for (const Case& c : cases) {
    const std::string fault = startUp(c.more);
    if (c.fault.empty())
      EXPECT_EQ(fault, "") << c.what;
    else
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.what << ": " << fault;
  }
}

// An element drawn before a button is under it: the words are drawn over it.
TEST(Covering, WhatIsDrawnFirstLiesUnder) {
  ScreenData d = ScreenCatalog::parse(R"({"number": 1, "class": "X", "elements": [
      {"name": "Backdrop", "kind": "image", "rect": [0, 0, 720, 1280]},
      {"name": "Go", "kind": "button", "rect": [40, 300, 300, 112]},
      {"name": "Over", "kind": "label", "rect": [40, 300, 300, 112], "visible": false}]})",
                                      "x.json", ".");
  EXPECT_EQ(look::covering(d, look::shownAtOpening(d)), "");
  look::Shown both = look::shownAtOpening(d);
  both[2] = true;
  EXPECT_EQ(look::covering(d, both).rfind("Over covers the words of the button Go", 0), 0u);
  // Only what may cover is judged.
  EXPECT_EQ(look::covering(d, both, {true, true, false}), "");
}

}  // namespace
}  // namespace cy
