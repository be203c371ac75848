// Elements: what a tap at a point reaches.
#include <gtest/gtest.h>

#include "platform/ui.hpp"

namespace cy {
namespace {

ScreenData screenOf(const std::string& elements) {
  return ScreenCatalog::parse(R"({"number": 99, "class": "X", "elements": [)" + elements + "]}", "probe.json", ".");
}

const char* nameAt(const Ui& ui, int x, int y) {
  const Element* e = ui.hit(x, y);
  return e ? e->name().c_str() : "";
}

// Later elements lie on top. Low: a button under everything; Pane: a panel over its left half,
// holding its own button Inner; Over: a button on top of Low's right end; Note and Pic: a label
// and a picture over Low's middle, which a tap passes through; Field: an input field.
TEST(UiHit, PanelsCoverWhatLiesBelowAndTheTopmostWins) {
  ScreenData data = screenOf(R"(
    {"name": "Low", "kind": "button", "rect": [0, 0, 400, 100]},
    {"name": "Pane", "kind": "panel", "rect": [0, 0, 150, 300]},
    {"name": "Inner", "kind": "button", "parent": "Pane", "rect": [10, 200, 100, 50]},
    {"name": "Over", "kind": "button", "rect": [350, 0, 100, 100]},
    {"name": "Note", "kind": "label", "rect": [200, 0, 50, 100]},
    {"name": "Pic", "kind": "image", "rect": [250, 0, 50, 100]},
    {"name": "Field", "kind": "input", "rect": [0, 400, 300, 80]})");
  Ui ui(data);
  struct Case {
    int x, y;
    const char* hit;
  } shown[] = {
      {160, 50, "Low"},   {399, 50, "Over"},   // the later of two buttons
      {50, 50, ""},                            // the panel covers Low
      {20, 220, "Inner"},                      // a button on the panel
      {120, 280, ""},                          // the panel where it has no button
      {210, 50, "Low"},   {260, 50, "Low"},    // labels and pictures let the tap through
      {10, 410, "Field"}, {449, 99, "Over"},   // the last pixel inside
      {450, 50, ""},      {0, 480, ""},        // one past the right and the bottom edge
  };
  for (const auto& c : shown) EXPECT_STREQ(nameAt(ui, c.x, c.y), c.hit) << c.x << "," << c.y;

  // A hidden panel covers nothing, and its children hide with it.
  ui.find("Pane")->hide();
  EXPECT_STREQ(nameAt(ui, 50, 50), "Low");
  EXPECT_STREQ(nameAt(ui, 20, 220), "");
  // Hidden buttons and fields are not reached; what lies below them is.
  ui.find("Over")->hide();
  ui.find("Field")->hide();
  EXPECT_STREQ(nameAt(ui, 399, 50), "Low");
  EXPECT_STREQ(nameAt(ui, 10, 410), "");
  // A child shown by itself stays hidden while its parent is.
  ui.find("Inner")->show();
  EXPECT_STREQ(nameAt(ui, 20, 220), "");
  ui.find("Pane")->show();
  EXPECT_STREQ(nameAt(ui, 20, 220), "Inner");
}

}  // namespace
}  // namespace cy
