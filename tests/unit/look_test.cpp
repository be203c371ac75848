// The shared layout: wrapping, shrinking, alignment, the weight of ellipses, and the draw list
// a screen turns into (boxes, pictures, text runs, the caret), as both backends receive it.
#include <gtest/gtest.h>

#include "platform/look/compose.hpp"
#include "platform/look/pointer.hpp"
#include "platform/screen_data.hpp"

namespace cy {
namespace {
using namespace look;

size_t chars(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Every character half the size wide; a bold one a tenth of the size wider. Counts its calls.
struct FakeFonts : Fonts {
  int calls = 0;
  int width(std::string_view text, int size, bool bold) override {
    ++calls;
    return static_cast<int>(chars(text)) * (size / 2 + (bold ? size / 10 : 0));
  }
  int height(int size) override {
    ++calls;
    return size * 6 / 5;
  }
};

// Breaking rules, measured in characters (every character 10 units wide).
TEST(Wrap, BreaksBetweenCjkAtSpacesAndNewlinesNeverBeforeClosingPunctuation) {
  auto measure = [](std::string_view s) { return static_cast<int>(chars(s)) * 10; };
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"大学四年生活", 40, {"大学四年", "生活"}},
      {"今天天气好。明天", 50, {"今天天气", "好。明天"}},  // 。 stays with 好
      {"他说：“走吧”", 40, {"他说：", "“走吧”"}},          // “ stays with 走
      {"go to the bank", 60, {"go to", "the", "bank"}},
      {"糖糖KTV很近", 50, {"糖糖KTV", "很近"}},
      {"第一行\n\n第三行", 100, {"第一行", "", "第三行"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word wider than the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wrapText(c.text, c.width, measure), c.lines);
  }
}

TEST(Pieces, EllipsesAndRunsOfDotsStayRegularInBoldText) {
  using P = std::vector<std::pair<std::string, bool>>;
  struct Case {
    const char* text;
    bool bold;
    P pieces;
  } cases[] = {
      {"……啊？", true, {{"……", false}, {"啊？", true}}},
      {"……啊？", false, {{"……啊？", false}}},
      {"我……我喜欢", true, {{"我", true}, {"……", false}, {"我喜欢", true}}},
      {"等等...", true, {{"等等", true}, {"...", false}}},
      {"3.5元", true, {{"3.5元", true}}},  // a lone full stop is no ellipsis
      {"⋯‥", true, {{"⋯‥", false}}},
      {"", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    P got;
    for (const Piece& p : pieces(c.text, c.bold)) got.emplace_back(p.text, p.bold);
    EXPECT_EQ(got, c.pieces);
  }
}

TEST(TextLayouter, ShrinksByTwoUntilItFitsAndRemembersWhatItMeasured) {
  FakeFonts fonts;
  TextLayouter layouter(fonts);
  struct Case {
    const char* text;
    int size, w, h;
    int laidOut;
    size_t lines;
    bool fits;
  } cases[] = {
      {"大学四年", 30, 60, 40, 30, 1, true},             // 4 x 15 = 60: fits as it is
      {"大学四年", 30, 56, 40, 28, 1, true},             // 4 x 14
      {"大学四年生活", 30, 60, 200, 30, 2, true},        // wraps rather than shrinks while there is room
      {"大学四年", 30, 10, 10, kMinTextSize, 4, false},  // never below the smallest size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.w) + "x" + std::to_string(c.h));
    const TextLayout& l = layouter.layout(c.text, {c.size, false, 0, true}, c.w, c.h);
    EXPECT_EQ(l.size, c.laidOut);
    EXPECT_EQ(l.lines.size(), c.lines);
    EXPECT_EQ(l.fits, c.fits);
    EXPECT_EQ(l.lineSkip, lineSkip(c.laidOut));
    EXPECT_EQ(l.height, static_cast<int>(c.lines - 1) * l.lineSkip + c.laidOut * 6 / 5);
  }
  // Asked again, with the text at another place: nothing is measured.
  int before = fonts.calls;
  DrawList list;
  addText(list, layouter, "大学四年", TextLook{}, {100, 100, 60, 40});
  addText(list, layouter, "大学四年", TextLook{}, {300, 500, 60, 40});
  EXPECT_EQ(fonts.calls, before);
  layouter.forget();
  layouter.layout("大学四年", {30, false, 0, true}, 60, 40);
  EXPECT_GT(fonts.calls, before);
}

// Width 100, 2 characters of 15: the line is 30 wide; one line is 36 high, two are 41 + 36.
TEST(AddText, PlacesLinesByAlignmentAndTheBlockByVerticalAlignment) {
  FakeFonts fonts;
  TextLayouter layouter(fonts);
  struct Case {
    const char* text;
    HAlign align;
    VAlign valign;
    int x, top;
  } cases[] = {
      {"大学", HAlign::Left, VAlign::Middle, 10, 20 + (100 - 36) / 2},
      {"大学", HAlign::Center, VAlign::Middle, 10 + 35, 20 + (100 - 36) / 2},
      {"大学", HAlign::Right, VAlign::Middle, 10 + 70, 20 + (100 - 36) / 2},
      {"大学", HAlign::Left, VAlign::Top, 10, 20},
      {"大学", HAlign::Left, VAlign::TopIfLong, 10, 20 + (100 - 36) / 2},  // one line: centred
      {"大学\n四年", HAlign::Left, VAlign::TopIfLong, 10, 20},
      {"大学\n四年", HAlign::Left, VAlign::Middle, 10, 20 + (100 - 77) / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(static_cast<int>(c.align)) + "/" +
                 std::to_string(static_cast<int>(c.valign)));
    DrawList list;
    TextLook look;
    look.align = c.align;
    look.valign = c.valign;
    addText(list, layouter, c.text, look, {10, 20, 100, 100});
    ASSERT_EQ(list.size(), 1u);
    const auto& t = std::get<TextDraw>(list[0]);
    EXPECT_EQ(t.clip, (Rect{10, 20, 100, 100}));
    EXPECT_EQ(t.top, c.top);
    ASSERT_FALSE(t.runs.empty());
    EXPECT_EQ(t.runs[0].x, c.x);
    EXPECT_EQ(t.runs[0].y, c.top);
    EXPECT_EQ(t.runs.back().y, c.top + t.runs.back().line * t.lineSkip);
  }
  // Too much for the box even at the smallest size: the start stays in view, clipped below.
  DrawList list;
  addText(list, layouter, std::string(60, 'a') + " " + std::string(60, 'b'), TextLook{}, {0, 50, 100, 20});
  const auto& t = std::get<TextDraw>(list[0]);
  EXPECT_FALSE(t.fits);
  EXPECT_EQ(t.size, kMinTextSize);
  EXPECT_EQ(t.top, 50);
  // An outline lies inside the line box: a right-aligned line ends at the box's edge.
  DrawList outlined;
  TextLook o;
  o.outline = 4;
  o.align = HAlign::Right;
  addText(outlined, layouter, "大学", o, {0, 0, 100, 100});
  const auto& r = std::get<TextDraw>(outlined[0]);
  EXPECT_EQ(r.runs[0].x + r.runs[0].w + 2 * 4, 100);
  EXPECT_EQ(r.height, 36 + 8);
}

struct ComposeFixture : ::testing::Test {
  FakeFonts fonts;
  TextLayouter layouter{fonts};
  ScreenData data = ScreenCatalog::parse(R"({"number": 9, "class": "X", "background": "art/bg", "elements": [
    {"name": "Go", "kind": "button", "rect": [100, 100, 300, 112], "style": "action", "text": "……啊？"},
    {"name": "Plain", "kind": "button", "rect": [100, 300, 300, 112], "style": "back", "text": "返回"},
    {"name": "Amount", "kind": "input", "rect": [100, 500, 500, 100], "style": "input", "digits": true, "hint": "金额"},
    {"name": "Gone", "kind": "label", "rect": [0, 0, 100, 100], "visible": false, "text": "看不见"}
  ]})",
                                         "x.json", ".");
  Ui ui{data};
  DrawList list;

  template <class T>
  std::vector<T> all() {
    std::vector<T> out;
    for (const Draw& d : list)
      if (auto* p = std::get_if<T>(&d)) out.push_back(*p);
    return out;
  }
};

TEST_F(ComposeFixture, BackgroundThenEachShownElementInItsStyle) {
  compose(&ui, nullptr, {}, layouter, list);
  auto pictures = all<PictureDraw>();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0], (PictureDraw{"art/bg", {0, 0, kLayoutW, kLayoutH}, true, 255, true}));
  EXPECT_TRUE(std::holds_alternative<PictureDraw>(list.front()));
  auto boxes = all<BoxDraw>();
  ASSERT_EQ(boxes.size(), 3u);  // two buttons and the field; the hidden label draws nothing
  Style action = styleFor(*data.element("Go"));
  EXPECT_EQ(
      boxes[0],
      (BoxDraw{{100, 100, 300, 112}, action.radius, action.fill, action.outline, action.outlineWidth, 6, 3}));
  auto texts = all<TextDraw>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2].color, styleFor(*data.element("Amount")).hint);  // the empty field's hint
  EXPECT_TRUE(all<BarDraw>().empty());
}

TEST_F(ComposeFixture, EllipsisOnABoldButtonIsARegularRunBeforeTheBoldOne) {
  compose(&ui, nullptr, {}, layouter, list);
  const TextDraw t = all<TextDraw>()[0];
  ASSERT_EQ(t.runs.size(), 2u);
  EXPECT_EQ(t.runs[0].text, "……");
  EXPECT_FALSE(t.runs[0].bold);
  EXPECT_EQ(t.runs[1].text, "啊？");
  EXPECT_TRUE(t.runs[1].bold);
  EXPECT_EQ(t.runs[1].x, t.runs[0].x + t.runs[0].w);
  EXPECT_EQ(t.runs[0].w, layouter.width("……", t.size, false));
  // Centred as a whole: the regular dots make the line narrower than all-bold.
  Rect tb = textBox(*data.element("Go"), styleFor(*data.element("Go")));
  int lw = t.runs[0].w + t.runs[1].w;
  EXPECT_EQ(t.runs[0].x, tb.x + (tb.w - lw) / 2);
  EXPECT_LT(lw, fonts.width("……啊？", t.size, true));
}

TEST_F(ComposeFixture, PressedButtonSinksAndItsShadowShrinks) {
  const Element* go = ui.find("Go");
  compose(&ui, nullptr, {}, layouter, list);
  BoxDraw up = all<BoxDraw>()[0];
  TextDraw upText = all<TextDraw>()[0];
  compose(&ui, nullptr, {go, nullptr, nullptr, false}, layouter, list);
  BoxDraw down = all<BoxDraw>()[0];
  TextDraw downText = all<TextDraw>()[0];
  Style s = styleFor(go->data());
  EXPECT_EQ(down.rect.y, up.rect.y + s.pressOffset);
  EXPECT_EQ(down.fill, s.fillPressed);
  EXPECT_EQ(down.shadowY, 2);
  EXPECT_EQ(downText.top, upText.top + s.pressOffset);
  EXPECT_EQ(all<BoxDraw>()[1].shadowY, 6);  // the other button as it was
}

TEST_F(ComposeFixture, BadgeSitsAtTheFootSmallerAndNotBold) {
  ui.find("Go")->setBadge("2 体力");
  compose(&ui, nullptr, {}, layouter, list);
  auto texts = all<TextDraw>();
  ASSERT_EQ(texts.size(), 4u);
  Style s = styleFor(*data.element("Go"));
  BadgeLayout b = badgeLayout(textBox(*data.element("Go"), s), s);
  EXPECT_EQ(texts[0].clip, b.label);
  EXPECT_EQ(texts[1].clip, b.badge);
  EXPECT_EQ(texts[1].size, b.badgeStyle.size);
  EXPECT_EQ(texts[1].color, b.badgeStyle.text);
  for (const look::Run& r : texts[1].runs) EXPECT_FALSE(r.bold);
}

TEST_F(ComposeFixture, FocusedFieldShowsItsCaretAfterTheTextAndARefusalFlashes) {
  Element* field = ui.find("Amount");
  Style s = styleFor(field->data());
  Rect tb = textBox(field->data(), s);
  // Empty: at the start. Typed: after the last character.
  compose(&ui, nullptr, {nullptr, field, nullptr, true}, layouter, list);
  ASSERT_EQ(all<BarDraw>().size(), 1u);
  EXPECT_EQ(all<BarDraw>()[0].rect.x, tb.x + 2);
  EXPECT_EQ(all<BoxDraw>()[2].outline, palette::tealDark);
  ASSERT_TRUE(field->edit("123"));
  compose(&ui, nullptr, {nullptr, field, nullptr, true}, layouter, list);
  const TextDraw typed = all<TextDraw>()[2];
  EXPECT_EQ(all<BarDraw>()[0].rect.x, typed.runs.back().x + typed.runs.back().w + 2);
  EXPECT_EQ(all<BarDraw>()[0].rect.h, s.size * 6 / 5);
  // The blink's off phase draws no caret; a refusing field takes the refusal's look.
  compose(&ui, nullptr, {nullptr, field, field, false}, layouter, list);
  EXPECT_TRUE(all<BarDraw>().empty());
  Style flash = refusing(s);
  EXPECT_EQ(all<BoxDraw>()[2].fill, flash.fill);
  EXPECT_EQ(all<BoxDraw>()[2].outline, flash.outline);
  EXPECT_EQ(all<BoxDraw>()[2].outlineWidth, flash.outlineWidth);
}

TEST_F(ComposeFixture, NoticeIsDrawnOverTheScreenAndNeverPressed) {
  ScreenData noticeData = ScreenCatalog::parse(R"({"number": 99, "class": "N", "elements": [
    {"name": "Ok", "kind": "button", "rect": [0, 0, 200, 100], "style": "action", "text": "好"}]})",
                                               "n.json", ".");
  Ui notice(noticeData);
  compose(&ui, &notice, {notice.find("Ok"), nullptr, nullptr, false}, layouter, list);
  ASSERT_TRUE(std::holds_alternative<TextDraw>(list.back()));
  auto boxes = all<BoxDraw>();
  EXPECT_EQ(boxes.back().rect, (Rect{0, 0, 200, 100}));
  EXPECT_EQ(boxes.back().shadowY, 6);
}

// Go: [100, 100, 300, 112]; Amount: [100, 500, 500, 100].
TEST_F(ComposeFixture, PointerMarksFollowThePressTheFocusAndTheClock) {
  PointerMarks p;
  Element* go = ui.find("Go");
  Element* field = ui.find("Amount");
  EXPECT_EQ(p.press(&ui, 150, 150), go);
  EXPECT_EQ(p.pressed(&ui), go);
  p.move(50, 50);  // off the button: not shown pressed, back on: pressed again
  EXPECT_EQ(p.pressed(&ui), nullptr);
  p.move(390, 200);
  EXPECT_EQ(p.pressed(&ui), go);
  EXPECT_EQ(p.release(&ui, 390, 200), go);
  EXPECT_EQ(p.pressed(&ui), nullptr);
  // A press on a field presses nothing; the focus is taken once.
  EXPECT_EQ(p.press(&ui, 200, 550), field);
  EXPECT_EQ(p.pressed(&ui), nullptr);
  EXPECT_TRUE(p.focus(&ui, *field, 1000));
  EXPECT_FALSE(p.focus(&ui, *field, 1200));
  struct Blink {
    double ms;
    bool on;
  } blinks[] = {{1000, true}, {1529, true}, {1530, false}, {2059, false}, {2060, true}};
  for (auto b : blinks) EXPECT_EQ(p.marks(&ui, b.ms).caretOn, b.on) << b.ms;
  p.refused(&ui, *field, 3000);
  EXPECT_EQ(p.refusing(&ui, 3000 + kRefusalFlashMs - 1), field);
  EXPECT_EQ(p.refusing(&ui, 3000 + kRefusalFlashMs), nullptr);
  // Another screen (or this one reopened as a new Ui) sees none of it.
  Ui other(data);
  EXPECT_EQ(p.focused(&other), nullptr);
  EXPECT_EQ(p.marks(&other, 3000), Marks{});
  // A hidden field loses the mark; unfocus hands back the field while it exists.
  field->hide();
  EXPECT_EQ(p.focused(&ui), nullptr);
  EXPECT_EQ(p.unfocus(&ui), field);
  EXPECT_FALSE(p.editing());
  // The same screen opened again (its Ui reset, as a script's open or a place's return does)
  // starts with nothing focused, pressed or selected, even before a frame saw the field gone.
  field->show();
  p.focus(&ui, *field, 4000);
  p.press(&ui, 150, 150, 4000);
  p.select(&ui, go);
  ui.reset();
  EXPECT_EQ(p.focused(&ui), nullptr);
  EXPECT_EQ(p.pressed(&ui), nullptr);
  EXPECT_EQ(p.marks(&ui, 4000), Marks{});
  EXPECT_TRUE(p.focus(&ui, *field, 4100));  // a tap on it begins a new edit
}

// A press held on a button that tells more opens its card; that press's release clicks
// nothing, the next press only closes the card, and a quick tap is a tap as before.
TEST_F(ComposeFixture, ALongPressOpensTheCardAndTheNextPressClosesIt) {
  constexpr double kHold = PointerMarks::kLongPressMs;
  Element* go = ui.find("Go");
  go->setDetail([] { return std::string("条件：需体力1"); });
  PointerMarks p;
  // A quick tap: the release is over the button, so the host clicks it.
  EXPECT_EQ(p.press(&ui, 150, 150, 1000), go);
  EXPECT_FALSE(p.hold(&ui, 1000 + kHold - 1));
  EXPECT_EQ(p.release(&ui, 150, 150, 1000 + kHold - 1), go);
  EXPECT_EQ(p.card(&ui), nullptr);
  // Held: the card opens while the pointer is still down, and the button no longer shows pressed.
  p.press(&ui, 150, 150, 2000);
  EXPECT_TRUE(p.hold(&ui, 2000 + kHold));
  EXPECT_FALSE(p.hold(&ui, 2000 + kHold + 100));  // once
  EXPECT_EQ(p.card(&ui), go);
  EXPECT_EQ(p.marks(&ui, 2600).card, go);
  EXPECT_EQ(p.pressed(&ui), nullptr);
  EXPECT_EQ(p.release(&ui, 150, 150, 2700), nullptr);  // no click
  EXPECT_EQ(p.card(&ui), go);                          // stays up after the release
  // The next press closes it; neither it nor its release reaches the game.
  EXPECT_TRUE(p.closesCard(&ui));
  EXPECT_TRUE(p.swallowsRelease());
  EXPECT_FALSE(p.swallowsRelease());
  EXPECT_EQ(p.card(&ui), nullptr);
  EXPECT_FALSE(p.closesCard(&ui));
  // A release that comes after the time (a slow frame) opens the card too and clicks nothing.
  p.press(&ui, 150, 150, 4000);
  EXPECT_EQ(p.release(&ui, 150, 150, 4000 + kHold), nullptr);
  EXPECT_EQ(p.card(&ui), go);
  p.closesCard(&ui);
  p.swallowsRelease();
  // Slid off the button, or on a button without a card: no card.
  p.press(&ui, 150, 150, 5000);
  p.move(50, 50);
  EXPECT_FALSE(p.hold(&ui, 6000));
  p.release(&ui, 50, 50, 6000);
  go->setDetail(nullptr);
  p.press(&ui, 150, 150, 7000);
  EXPECT_FALSE(p.hold(&ui, 8000));
  EXPECT_EQ(p.release(&ui, 150, 150, 8000), go);
}

// The card is drawn over everything, beside its button, with the button's name and its detail.
TEST_F(ComposeFixture, TheCardShowsTheButtonsNameAndDetail) {
  Element* go = ui.find("Go");
  go->setDetail([] { return std::string("花费：体力-1\n结果：魅力+1"); });
  compose(&ui, nullptr, Marks{nullptr, nullptr, nullptr, false, go}, layouter, list);
  std::vector<std::string> texts;
  size_t card = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto* b = std::get_if<BoxDraw>(&list[i]); b && b->fill == palette::paper && b->rect.x == 40) card = i;
    if (auto* t = std::get_if<TextDraw>(&list[i]); t && card && i > card) {
      std::string lines;  // the runs of a line joined, lines apart
      for (const look::Run& r : t->runs) {
        if (!lines.empty() && r.line != t->runs[&r - t->runs.data() - 1].line) {
          texts.push_back(lines);
          lines.clear();
        }
        lines += r.text;
      }
      texts.push_back(lines);
    }
  }
  ASSERT_GT(card, 0u);
  EXPECT_GT(std::get<BoxDraw>(list[card]).rect.y, 100 + 112);  // below the button
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], go->text());
  EXPECT_EQ(texts[1], "花费：体力-1");
  EXPECT_EQ(texts[2], "结果：魅力+1");
}

// A button the player cannot use now is drawn pale; the badge's marked part in the refusals'
// red, the rest of it as the badge's colour.
TEST_F(ComposeFixture, AnUnavailableButtonIsPaleWithWhatItLacksInRed) {
  Element* go = ui.find("Go");
  go->setBadge("体力-1 金钱-200\n技能+2", {{9, 10}});  // "金钱-200"
  go->setUnavailable("需200元");
  compose(&ui, nullptr, {}, layouter, list);
  bool pale = false;
  std::vector<std::pair<std::string, Rgba>> badge;
  for (const Draw& d : list) {
    if (auto* b = std::get_if<BoxDraw>(&d); b && b->rect == go->data().rect)
      pale = b->fill == unavailable(styleFor(go->data())).fill;
    if (auto* t = std::get_if<TextDraw>(&d); t && t->size == 20)
      for (const look::Run& r : t->runs) badge.emplace_back(r.text, t->color);
  }
  EXPECT_TRUE(pale);
  ASSERT_EQ(badge.size(), 3u);
  EXPECT_EQ(badge[0].first, "体力-1 ");
  EXPECT_EQ(badge[1].first, "金钱-200");
  EXPECT_EQ(badge[1].second, kLackingColor);
  EXPECT_NE(badge[0].second, kLackingColor);
  EXPECT_EQ(badge[2].first, "技能+2");
}

}  // namespace
}  // namespace cy
