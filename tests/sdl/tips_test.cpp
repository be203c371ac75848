// Tips and the texts made while playing, measured with the window's own font: a tip never covers
// the words or the buttons of the screen it shows over, and the summary, the dorm's standing,
// its goal and its warnings fit their boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/look/compose.hpp"
#include "platform/notice.hpp"
#include "platform/sdl/measure.hpp"
#include "platform/sdl/text.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

const ScreenCatalog& catalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

using Keys = std::vector<std::pair<const char*, int32_t>>;

// Players the tips come to: the first turn, the class choice, a hungry and gloomy one in the
// first weeks, and one well on with everything open to them.
const Keys kPlayers[] = {
    {{"time", 0}, {"power", 5}, {"heart", 5}, {"meili", 10}, {"money", 3000}},
    {{"time", 3}, {"power", 5}, {"heart", 6}, {"tech", 12}, {"meili", 20}, {"money", 5000}, {"food", 1}},
    {{"time", 8},
     {"power", 1},
     {"heart", 3},
     {"tech", 12},
     {"meili", 20},
     {"money", 150},
     {"food", 0},
     {"kaixueshijian1", 1}},
    {{"time", 20},
     {"power", 5},
     {"heart", 30},
     {"tech", 200},
     {"meili", 200},
     {"money", 100000},
     {"food", 1},
     {"kaixueshijian1", 1},
     {"love_fengxiao", 60},
     {"love_xueling", 60},
     {"love_qinyi", 60},
     {"love_qinyu", 60},
     {"youleyuan_fengxiao", 1},
     {"cunkuan", 5000},
     {"qinyu_love_fengxiao", 70}},
};

struct Rig {
  SaveStore store;
  RecordingAudio music;
  SeededRandom random{3};
  MemoryLog log{false};
  ScreenHost host{store, music, random, log, catalog(), gameRegistry()};
  explicit Rig(const Keys& keys) {
    host.start();
    store.write("music", 0);
    for (auto& [k, v] : keys) store.write(k, v);
    store.commit();
  }
  void click(Element* e) {
    host.runFrame({true, false, e}, 1.0 / 60);
    host.runFrame({false, true, e}, 1.0 / 60);
  }
  void tap() {
    host.runFrame({true, false, nullptr}, 1.0 / 60);
    host.runFrame({false, true, nullptr}, 1.0 / 60);
  }
};

struct Tips : ::testing::Test {
  sdl::TextRenderer fonts;
  look::TextLayouter layouter{fonts};
  Notice tip;
  std::vector<std::string> faults;
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(fonts.open(sdl::findFontFile(""), error)) << error;
    tip.show("小贴士：每回合都要吃顿饭。校园还没开放，去城里的可可餐馆吧。", -1);
  }
  // The tip over the screen as it stands: its box overlaps no text and no button.
  void check(const Rig& rig, const std::string& where) {
    const Ui* ui = rig.host.ui();
    if (!ui) return;
    look::DrawList screen, all;
    look::compose(ui, nullptr, {}, layouter, screen);
    look::compose(ui, &tip.ui(), {}, layouter, all);
    const Rect at = std::get<look::BoxDraw>(all[screen.size()]).rect;
    for (const Rect& r : look::coveredByText(*ui, screen))
      if (at.x < r.x + r.w && r.x < at.x + at.w && at.y < r.y + r.h && r.y < at.y + at.h) {
        faults.push_back(where + ": the tip at y " + std::to_string(at.y) + " covers [" +
                         std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
                         ", " + std::to_string(r.h) + "]");
        return;
      }
  }
};

// Every world screen as it opens, after each button shown there and once its message is
// dismissed, for each player; the transition through all its messages.
TEST_F(Tips, ATipNeverCoversWordsOrButtons) {
  for (const auto& entry : screen::roster()) {
    const int32_t n = entry.number;
    if (!entry.location && n != screen::kOverview) continue;
    for (size_t p = 0; p < std::size(kPlayers); ++p) {
      const std::string where = "screen " + std::to_string(n) + ", player " + std::to_string(p);
      std::vector<std::string> buttons;
      {
        Rig rig(kPlayers[p]);
        rig.host.openNow(n);
        rig.host.runFrame({}, 1.0 / 60);
        check(rig, where);
        for (const auto& e : rig.host.ui()->elements())
          if (e->kind() == Kind::Button && e->visible() && e->data().nav.empty())
            buttons.push_back(e->name());
      }
      for (const std::string& b : buttons) {
        Rig rig(kPlayers[p]);
        rig.host.openNow(n);
        rig.host.runFrame({}, 1.0 / 60);
        rig.click(rig.host.ui()->find(b));
        if (rig.host.screenNumber() != n) continue;
        check(rig, where + " after " + b);
        rig.tap();
        check(rig, where + " after " + b + " and a tap");
      }
    }
  }
  for (size_t p = 0; p < std::size(kPlayers); ++p) {
    Rig rig(kPlayers[p]);
    rig.host.openNow(screen::kTransition);
    for (int i = 0; i < 6 && rig.host.screenNumber() == screen::kTransition; ++i) {
      rig.host.runFrame({}, 1.0 / 60);
      check(rig, "the transition, player " + std::to_string(p) + ", message " + std::to_string(i));
      rig.tap();
    }
  }
  std::string all;
  for (auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " tips cover something:" << all;
}

// The texts made while playing fit their boxes at their size (a line or two shrunk at most 2 px).
TEST_F(Tips, TheSummaryTheStandingAndTheWarningsFit) {
  const char* made[] = {"SummaryTitle", "SummaryText", "GoalLine",   "SleepWarnText",  "Love1Value",
                        "Love2Value",   "Love3Value",  "Love1Rival", "Love1RivalAhead"};
  Keys rich = kPlayers[3];
  rich.insert(rich.end(), {{"qianyueyiren", 1},
                           {"money", 2000000},
                           {"tech", 290},
                           {"meili", 650},
                           {"love_fengxiao", -999},
                           {"qinyu_love_fengxiao", 99999},
                           {"love_xueling", 12345},
                           {"cunkuan", 2147483000}});
  Keys ill = kPlayers[2];
  ill.push_back({"ganmao", 1});
  const Keys players[] = {kPlayers[0], kPlayers[2], kPlayers[3], rich, ill};
  for (const Keys& keys : players)
    for (int32_t n : {screen::kTransition, screen::kDorm, screen::kOverview}) {
      Rig rig(keys);
      // A turn recorded before this one, so that the summary has its full lines.
      rig.host.openNow(screen::kTransition);
      rig.store.write("food", 0);
      rig.store.write("power", 1);
      rig.store.commit();
      rig.host.openNow(screen::kDorm);
      rig.host.openNow(n);
      rig.host.runFrame({}, 1.0 / 60);
      for (const char* name : made) {
        const Element* e = rig.host.ui()->find(name);
        if (!e || e->text().empty()) continue;
        look::Style s = look::styleFor(e->data());
        Rect box = look::textBox(e->data(), s);
        look::TextSetting setting{s.size - 2, s.bold, s.textOutline, false};
        if (!layouter.layout(e->text(), setting, box.w, box.h).fits)
          faults.push_back("screen " + std::to_string(n) + ": " + name + " \"" + e->text() + "\"");
      }
    }
  std::string all;
  for (auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

}  // namespace
}  // namespace cy
