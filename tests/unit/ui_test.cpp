// Elements: what a tap at a point reaches, and what an input field takes.
#include <gtest/gtest.h>

#include "platform/text.hpp"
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

struct FieldTest : ::testing::Test {
  ScreenData data = screenOf(R"(
    {"name": "Amount", "kind": "input", "rect": [0, 0, 100, 50], "digits": true},
    {"name": "Words", "kind": "input", "rect": [0, 100, 100, 50]})");
  Ui ui{data};
  Element& amount = *ui.find("Amount");
  Element& words = *ui.find("Words");
  std::vector<std::string> changes;
  void SetUp() override {
    amount.onTextChanged([this](const std::string& t) { changes.push_back(t); });
  }
  void start(const std::string& text) {
    amount.clearInput();
    for (char c : text) amount.typeChar(std::string(1, c));
    changes.clear();
  }
};

// A player's typing in an amount field: taken whole or refused whole, and what the field
// holds always converts to the amount it shows.
TEST_F(FieldTest, AmountFieldTakesOnlyWhatConverts) {
  struct Case {
    const char* before;
    const char* typed;
    bool taken;
    const char* after;
  } cases[] = {
      {"", "12", true, "12"},
      {"12", "a", false, "12"},
      {"", "1.5", false, ""},                      // not 15
      {"1", ".", false, "1"},
      {"", "-5", false, ""},
      {"", "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x90", true, "120"},  // full-width
      {"3", "\xEF\xBC\x8E", false, "3"},           // a full-width full stop
      {"214748364", "7", true, "2147483647"},      // the largest amount
      {"214748364", "8", false, "214748364"},
      {"2147483647", "0", false, "2147483647"},
      {"", "99999999999", false, ""},
      {"0000000000", "7", true, "00000000007"},    // leading zeros convert
      {"", "\n", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
    start(c.before);
    EXPECT_EQ(amount.enter(c.typed), c.taken);
    EXPECT_EQ(amount.text(), c.after);
    EXPECT_EQ(changes, c.taken ? std::vector<std::string>{c.after} : std::vector<std::string>{});
    EXPECT_TRUE(amount.text().empty() || parseInt32(amount.text()).has_value());
  }
}

// The browser's field hands over its whole text: an edit anywhere in it, under the same rules.
TEST_F(FieldTest, WholeTextEditsFollowTheSameRules) {
  start("123");
  EXPECT_TRUE(amount.edit("1523"));
  EXPECT_FALSE(amount.edit("15a23"));
  EXPECT_FALSE(amount.edit("15230000000"));
  EXPECT_EQ(amount.text(), "1523");
  EXPECT_TRUE(amount.edit("1523"));  // no change, no notification
  EXPECT_TRUE(amount.edit(""));
  EXPECT_EQ(changes, (std::vector<std::string>{"1523", ""}));
  // A text past the limit, set by scripted typing, can still be shortened.
  start("99999999999");
  EXPECT_TRUE(amount.edit("9999999999"));
  EXPECT_FALSE(amount.enter("9"));
  // A field without digits takes any printable text.
  EXPECT_TRUE(words.enter("ab 1.5"));
  EXPECT_FALSE(words.enter("\t"));
  EXPECT_EQ(words.text(), "ab 1.5");
}

// Scripted typing keeps the characters the field takes, one by one, with no amount limit.
TEST_F(FieldTest, ScriptedTypingDropsWhatTheFieldDoesNotTake) {
  start("");
  for (const char* ch : {"3", "a", "\xEF\xBC\x95", ".", "0"}) amount.typeChar(ch);
  EXPECT_EQ(amount.text(), "350");
  EXPECT_EQ(changes, (std::vector<std::string>{"3", "35", "350"}));
  start("99999999999");
  EXPECT_EQ(amount.text(), "99999999999");
}

}  // namespace
}  // namespace cy
