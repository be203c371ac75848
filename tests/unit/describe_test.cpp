// The open screen as a player reads it: what shows, in reading order, one line each.
#include "platform/describe.hpp"

#include <gtest/gtest.h>

#include "platform/notice.hpp"

namespace cy {
namespace {

// Read top to bottom, then left to right, whatever the order of the data; what shows nothing
// (a group, a hidden element or one under a hidden parent, an empty label) is left out.
TEST(Describe, ListsWhatShowsInReadingOrderOneLineEach) {
  ScreenData data = ScreenCatalog::parse(R"({"number": 99, "class": "X", "elements": [
    {"name": "Right", "kind": "button", "rect": [380, 300, 300, 112], "text": "游泳"},
    {"name": "Left", "kind": "button", "rect": [40, 300, 300, 112], "text": "健身"},
    {"name": "Title", "kind": "label", "rect": [0, 10, 720, 40], "text": "体育馆"},
    {"name": "Box", "kind": "group", "rect": [0, 0, 720, 1280]},
    {"name": "Pic", "kind": "image", "parent": "Box", "rect": [10, 330, 280, 560], "picture": "art/yimeng.svg"},
    {"name": "Empty", "kind": "label", "rect": [0, 500, 10, 10]},
    {"name": "Panel", "kind": "panel", "rect": [24, 860, 672, 380], "visible": false},
    {"name": "Said", "kind": "label", "parent": "Panel", "rect": [60, 930, 600, 290], "text": "你游了一会儿"},
    {"name": "Amount", "kind": "input", "rect": [40, 700, 300, 80], "digits": true},
    {"name": "Quote", "kind": "label", "rect": [40, 800, 300, 40], "text": "他说\"a|b\" \\ 好\n的"}
  ]})",
                                         "probe.json", ".");
  Ui ui(data);
  ui.find("Right")->setBadge("体力-1 金钱-100\n心情+1 魅力+1", {{8, 10}});
  ui.find("Right")->setUnavailable("需100元");
  ui.find("Left")->setBadge("体力-1\n魅力+1 心情-1");
  std::vector<std::string> lines;
  for (const Described& d : describeScreen(ui)) lines.push_back(describeLine(d));
  const std::vector<std::string> want = {
      "label | Title | 体育馆",
      "button | Left | 健身 | \"体力-1\\n魅力+1 心情-1\"",
      "button | Right | 游泳 | \"体力-1 金钱-100\\n心情+1 魅力+1\" | unavailable: 需100元",
      "image | Pic | art/yimeng.svg",
      "input | Amount | \"\"",
      "label | Quote | \"他说\\\"a|b\\\" \\\\ 好\\n的\"",
  };
  EXPECT_EQ(lines, want);
  // A message shows with its panel; the notice comes last, after the screen.
  ui.find("Panel")->show();
  Notice notice;
  notice.show("小贴士：记得吃饭。", 6);
  std::vector<Described> all = describeScreen(ui, &notice.ui());
  ASSERT_EQ(all.size(), want.size() + 3);
  EXPECT_EQ(describeLine(all[all.size() - 3]), "panel | Panel | \"\"");
  EXPECT_EQ(describeLine(all[all.size() - 2]), "label | Said | 你游了一会儿");
  EXPECT_EQ(describeLine(all.back()), "notice | NoticeText | 小贴士：记得吃饭。");
  EXPECT_EQ(all[2].unavailable, "需100元");
  EXPECT_EQ(all[2].second, "体力-1 金钱-100\n心情+1 魅力+1");
}

TEST(Describe, QuotesTextsAsScriptsWriteThem) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"5000", "5000"},
      {"体力-2", "体力-2"},
      {"", "\"\""},
      {"a b", "\"a b\""},
      {"甲\n乙", "\"甲\\n乙\""},
      {"x|y", "\"x|y\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"全角\xE3\x80\x80空格", "\"全角\xE3\x80\x80空格\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quoted(c.text), c.written) << c.text;
}

}  // namespace
}  // namespace cy
