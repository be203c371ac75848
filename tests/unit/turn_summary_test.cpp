// The turn's summary, the warnings before a loss, the heroines at a glance and the nearest goal:
// what the transition, the dorm and the overview show beside what the rules show.
#include "story/turn_summary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/location.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"
#include "story/ending.hpp"
#include "story/standing.hpp"

namespace cy {
namespace {

const ScreenCatalog& catalog() { return test::gameCatalog(); }

struct Game : ::testing::Test, test::GameRig {
  Game() : GameRig(1) {}
  void SetUp() override { host.start(); }

  void set(std::initializer_list<std::pair<const char*, int32_t>> keys) {
    for (auto& [k, v] : keys) store.write(k, v);
    store.commit();
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) host.runFrame({}, dt);
  }
  void click(const char* name) {
    Element* e = host.ui()->find(name);
    ASSERT_NE(e, nullptr) << name;
    host.runFrame({true, false, e}, 1.0 / 60);
    host.runFrame({false, true, e}, 1.0 / 60);
  }
  std::string text(const char* name) { return host.ui()->find(name)->text(); }
  bool shown(const char* name) { return host.ui()->find(name)->visible(); }
  // Nothing but the rules' keys in the store: the summary lives beside them.
  void expectOnlyTheRulesKeys() {
    std::set<std::string_view> rules;
    for (const FieldKey& k : fullKeys()) rules.insert(k.key);
    for (auto& [k, v] : store.snapshot())
      EXPECT_TRUE(rules.count(k)) << "a key that is not the rules': " << k;
  }
};

// A turn played from known keys: the transition compares the turn's start with the next one's,
// keeps both beside the keys, and the overview shows the same for the whole next turn.
TEST_F(Game, ATurnIsSummedUpFromItsStartToTheNextOne) {
  // Turn 6 ends: the store holds no start of it, so the first summary knows only where turn 7
  // starts.
  set({{"time", 6},
       {"power", 1},
       {"heart", 8},
       {"tech", 20},
       {"meili", 30},
       {"money", 1000},
       {"cunkuan", 100},
       {"love_fengxiao", 4},
       {"love_xueling", 2},
       {"food", 1},
       {"kaixueshijian1", 1},
       {"scenenum", 4},
       {"music", 0}});
  host.openNow(screen::kTransition);
  EXPECT_EQ(text("SummaryText"),
            "心情 8 · 技能 20 · 魅力 30\n金钱 1000 · 存款 105\n好感：枫晓 4 · 雪凌 2 · 秦依 0\n吃饭：1顿\n"
            "11月第1周：没有特别的安排");
  EXPECT_EQ(store.side("turn.time"), 7);
  EXPECT_EQ(store.side("turn.cunkuan"), 105);
  EXPECT_EQ(store.side("turn.last.known"), 0);
  frames(120);
  ASSERT_EQ(host.screenNumber(), screen::kDorm);

  // Turn 7 is played: mood, skill, charm and money change, Fengxiao grows fond, no meal.
  set({{"heart", 6},
       {"tech", 25},
       {"meili", 29},
       {"money", 700},
       {"love_fengxiao", 6},
       {"food", 0},
       {"power", 1}});
  frames(1);
  EXPECT_EQ(host.ui()->find("SleepButton")->badge(), "还没吃饭：魅力-1 心情-5");
  click("SleepButton");
  ASSERT_EQ(host.screenNumber(), screen::kTransition);
  const char* summary =
      "心情 8→1 · 技能 20→25 · 魅力 30→28\n金钱 1000→700 · 存款 105→110\n好感：枫晓 4→6 · 雪凌 2 · 秦依 0\n"
      "吃饭：一顿都没吃（魅力-1 心情-5）\n11月第3周：没有特别的安排";
  EXPECT_EQ(text("SummaryTitle"), "回合小结 · 大一上学期 11月第1周");
  EXPECT_EQ(text("SummaryText"), summary);
  // The rules' messages are as they were: the hunger message first, one at a time.
  frames(1);
  EXPECT_TRUE(shown("meichifanText"));
  EXPECT_TRUE(shown("SummaryText"));
  // Beside the keys: the start of turn 8 and the turn played, never among them.
  EXPECT_EQ(store.side("turn.time"), 8);
  EXPECT_EQ(store.side("turn.heart"), 1);
  EXPECT_EQ(store.side("turn.last.time"), 7);
  EXPECT_EQ(store.side("turn.last.heart"), 8);
  EXPECT_EQ(store.side("turn.last.food"), 0);
  expectOnlyTheRulesKeys();

  // During turn 8 the overview reads the same summary, whatever the turn has changed since; what
  // the calendar brings is said for the player as they are now (the cash spent: the allowance).
  host.runFrame({false, true, nullptr}, 1.0 / 60);
  frames(120);
  ASSERT_EQ(host.screenNumber(), screen::kDorm);
  set({{"heart", 40}, {"money", 5}});
  host.openNow(screen::kOverview);
  EXPECT_EQ(text("SummaryTitle"), "上回合小结 · 大一上学期 11月第1周");
  std::string now = summary;
  now.replace(now.rfind('\n') + 1, std::string::npos, "11月第3周：可以去银行领补助");
  EXPECT_EQ(text("SummaryText"), now);
  expectOnlyTheRulesKeys();
}

// What the store keeps belongs to one turn: after loading another turn (the save slot), or on a
// save from before the summary, the overview shows no summary of a turn it does not know.
TEST_F(Game, ASummaryIsShownOnlyForTheTurnItBelongsTo) {
  PlayerState st;
  st.time = 0;
  st.heart = 5;
  recordNewGame(st, store);
  TurnSummary s = lastTurn(store, st);
  EXPECT_FALSE(s.played);
  EXPECT_EQ(summaryTitle(s, st, "上回合小结"), "第一回合 · 大一开学前 9月第1周");

  PlayerState next = st;
  next.time = 1;
  next.heart = 2;
  const TurnSummary recorded = recordSettlement(0, 2, next, store);
  s = lastTurn(store, next);
  EXPECT_EQ(s, recorded);  // what the transition shows is what the overview reads back
  ASSERT_TRUE(s.played);
  EXPECT_TRUE(s.known);
  EXPECT_EQ(s.from.heart, 5);
  EXPECT_EQ(s.to.heart, 2);
  EXPECT_EQ(s.meals, 2);

  PlayerState loaded = next;  // the slot held turn 30
  loaded.time = 30;
  EXPECT_FALSE(lastTurn(store, loaded).played);
  EXPECT_EQ(summaryText(lastTurn(store, loaded), loaded).rfind("还没有上回合的记录", 0), 0u);
  // Its next settlement knows where turn 31 starts, not where 30 did.
  loaded.time = 31;
  recordSettlement(30, 1, loaded, store);
  s = lastTurn(store, loaded);
  EXPECT_TRUE(s.played);
  EXPECT_FALSE(s.known);
  EXPECT_EQ(s.from, s.to);
}

// The second line of the sleep button says what the night costs for certain, from the
// settlement's own numbers; the line under it what it may do to the player's health.
TEST(Night, TheSleepButtonWarnsBeforeTheLoss) {
  const struct {
    int32_t time, food, heart, ganmao, feiyan;
    const char* badge;
    const char* health;
  } cases[] = {
      {0, 0, 5, 0, 0, "还没吃饭：魅力-1 心情-5", ""},
      {0, 1, 5, 0, 0, "", ""},  // fed, and a mood of 5 draws no illness
      {8, 2, 4, 0, 0, "", "心情低于5：今晚有50%会生病"},
      {8, 0, 4, 0, 0, "还没吃饭：魅力-1 心情-5", "心情低于5：今晚有50%会生病"},
      {8, 1, -20, 1, 0, "", "还在生病：下回合体力-2"},
      {8, 1, 30, 0, 1, "", "还在生病：下回合体力-2"},
      {8, 3, 11, 0, 0, "", ""},
      {96, 0, 0, 0, 0, "最后一晚：睡醒就毕业了", ""},  // the last night opens the ending
  };
  for (const auto& c : cases) {
    PlayerState st;
    st.time = c.time;
    st.food = c.food;
    st.heart = c.heart;
    st.ganmao = c.ganmao;
    st.feiyan = c.feiyan;
    EXPECT_EQ(sleepWarning(st), c.badge) << "turn " << c.time << " food " << c.food;
    EXPECT_EQ(healthWarning(st), c.health) << "turn " << c.time << " heart " << c.heart;
  }
}

// With energy left the bed cannot be used yet: the sleep button says so, marked, and is
// unavailable; with 1 or less (or on the last night, whatever is left) it can, with the costs.
TEST(Night, TheSleepButtonSaysWhenItCanBeUsed) {
  const struct {
    int32_t time, power, food;
    const char* text;
    bool unavailable;
  } cases[] = {
      {0, 5, 0, "体力剩1点时才能睡\n还没吃饭：魅力-1 心情-5", true},
      {3, 2, 1, "体力剩1点时才能睡", true},
      {3, 1, 1, "", false},
      {3, 0, 0, "还没吃饭：魅力-1 心情-5", false},
      {96, 5, 1, "最后一晚：睡醒就毕业了", false},
  };
  for (const auto& c : cases) {
    PlayerState st;
    st.time = c.time;
    st.power = c.power;
    st.food = c.food;
    const SleepLine line = sleepLine(st);
    EXPECT_EQ(line.text, c.text) << "power " << c.power;
    EXPECT_EQ(!line.unavailable.empty(), c.unavailable) << "power " << c.power;
    EXPECT_EQ(line.marked.empty(), !c.unavailable) << "power " << c.power;
  }
}

// What the calendar brings, for a table of turns.
TEST(Calendar, TheSummarySaysWhatTheTurnBrings) {
  const struct {
    int32_t time;
    int32_t money, kaixueshijian1, xianhua, jiaruxueshenghui;
    const char* said;
  } cases[] = {
      {0, 3000, 0, 0, 0, "9月第1周：还没开学，校园不开放，去可可餐馆吃饭"},
      {3, 3000, 0, 0, 0, "9月第4周：开学了，去学校选班级"},
      {3, 3000, 1, 0, 0, "9月第4周：没有特别的安排"},
      {5, 3000, 1, 0, 0, "10月第1周：国庆假期，校园不开放，去可可餐馆吃饭"},
      {6, 3000, 1, 0, 0, "10月第3周：学生会招新"},
      {31, 3000, 1, 0, 1, "10月第3周：没有特别的安排"},  // a member hears of no recruitment
      {12, 3000, 1, 0, 0, "1月第2周：期末考试，技能18及格"},
      {13, 3000, 1, 0, 0, "1月第4周：寒假，校园不开放，去可可餐馆吃饭"},
      {14, 3000, 1, 0, 0, "2月第1周：下回合就是情人节，去天天商城买花；寒假，校园不开放，去可可餐馆吃饭"},
      {39, 3000, 1, 2, 0, "2月第1周：下回合就是情人节，花已备好；寒假，校园不开放，去可可餐馆吃饭"},
      {15, 3000, 1, 0, 0, "2月第2周：情人节，把花送给她吧；寒假，校园不开放，去可可餐馆吃饭"},
      {18, 3000, 1, 0, 0, "4月第1周：愚人节，留意手机消息"},
      {87, 3000, 1, 0, 0, "1月第2周：期末考试，技能126及格"},
      {20, 150, 1, 0, 0, "5月第1周：可以去银行领补助"},
      {96, 3000, 1, 0, 0, "5月第3周：最后一回合，睡一觉就毕业了"},
  };
  for (const auto& c : cases) {
    PlayerState st;
    st.time = c.time;
    st.money = c.money;
    st.kaixueshijian1 = c.kaixueshijian1;
    st.xianhua = c.xianhua;
    st.jiaruxueshenghui = c.jiaruxueshenghui;
    EXPECT_EQ(comingUp(st), c.said) << "turn " << c.time;
  }
}

// The nearest better career on the player's side of the table, from the ending's own rows.
TEST(Goal, TheNearestEndingAndWhatItTakes) {
  const struct {
    int32_t qianyueyiren, tech, meili, money, cunkuan;
    const char* goal;
  } cases[] = {
      {0, 0, 10, 3000, 0, "技能 300 → 普通学者（还差300）"},
      {0, 350, 900, 0, 0, "技能 400 → 科研工作者（还差50）"},
      {0, 599, 0, 0, 0, "技能 600 → 院士（还差1）"},
      {0, 600, 0, 0, 0, "事业已到最高：院士"},
      {1, 0, 100, 0, 0, "魅力 300 → 人气爱豆（还差200）"},
      {1, 290, 100, 0, 0, "技能 300 → 独立音乐人（还差10）"},
      {1, 300, 650, 0, 0, "金钱 100万 → 天王巨星·小企业家"},
      // The final money counts the savings: 1100000 is already the businessman's band.
      {1, 0, 0, 500000, 600000, "魅力 300 → 人气爱豆·小企业家（还差300）"},
      {1, 500, 700, 6000000, 0, "事业已到最高：天王巨星·大企业家"},
  };
  for (const auto& c : cases) {
    PlayerState st;
    st.qianyueyiren = c.qianyueyiren;
    st.tech = c.tech;
    st.meili = c.meili;
    st.money = c.money;
    st.cunkuan = c.cunkuan;
    EXPECT_EQ(nearestGoal(st), c.goal)
        << "signed " << c.qianyueyiren << " tech " << c.tech << " charm " << c.meili;
  }
}

// Each side of the career table gives exactly one row to every player, its boundaries included.
TEST(Goal, TheCareerRowsCoverEveryPlayerOnce) {
  auto rows = careerRows();
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const CareerRow& r) { return !r.signedUp; }), 4);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const CareerRow& r) { return r.signedUp; }), 18);
  for (const CareerRow& r : rows) EXPECT_GE(r.level(), 1) << r.text;
  EXPECT_EQ(rows.back().level(), 7);
  EXPECT_EQ(rows.back().name(), "天王巨星,大企业家");
  const int32_t values[] = {INT32_MIN, -1, 0, 299, 300, 399, 400, 499, 500, 599, 600, 699, 700, INT32_MAX};
  const int32_t monies[] = {INT32_MIN, 999999, 1000000, 5000000, 5000001, INT32_MAX};
  for (bool isSigned : {false, true})
    for (int32_t tech : values)
      for (int32_t meili : values)
        for (int32_t money : monies) {
          int n = 0;
          for (const CareerRow& r : rows) n += r.holds(isSigned, tech, meili, money);
          ASSERT_EQ(n, 1) << isSigned << " " << tech << " " << meili << " " << money;
        }
}

// The three heroines on the dorm: the number, the one in the lead (the love ending's order of
// ties), the rival's standing with each.
TEST(Standing, HeartsLeaderAndTheRival) {
  const struct {
    int32_t f, x, q;
    int lead;
  } leads[] = {{0, 0, 0, -1}, {5, 5, 5, 0}, {3, 5, 5, 2}, {3, 6, 5, 1}, {-1, -2, -3, -1}, {0, 0, 1, 2}};
  for (const auto& c : leads) {
    PlayerState st;
    st.love_fengxiao = c.f;
    st.love_xueling = c.x;
    st.love_qinyi = c.q;
    EXPECT_EQ(leadingHeroine(st), c.lead) << c.f << " " << c.x << " " << c.q;
    auto all = standing(st);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[static_cast<size_t>(i)].lead, i == c.lead);
  }
  const struct {
    int32_t love, rival;
    const char* line;
    bool threat;
  } rivals[] = {{10, 12, "秦宇 12 领先", true},
                {10, 10, "秦宇 10 追平", true},
                {0, 0, "秦宇 0", false},
                {10, 3, "秦宇 3", false},
                {-2, 0, "秦宇 0 领先", true}};
  for (const auto& c : rivals) {
    HeroineStanding h{c.love, c.rival, false};
    EXPECT_EQ(rivalText(h), c.line);
    EXPECT_EQ(rivalThreat(h), c.threat) << c.line;
  }
  EXPECT_EQ(loveText({12, 0, false}), "♥ 12");
}

// The dorm shows it all beside the hub, and the health line goes with the sleep button.
TEST_F(Game, TheDormShowsTheStandingTheGoalAndTheWarnings) {
  set({{"time", 20},
       {"power", 1},
       {"heart", 3},
       {"tech", 180},
       {"food", 0},
       {"kaixueshijian1", 1},
       {"love_fengxiao", 20},
       {"love_xueling", 31},
       {"love_qinyi", 9},
       {"qinyu_love_fengxiao", 30},
       {"qinyu_love_xueling", 12},
       {"qinyu_love_qinyi", 9}});
  host.openNow(screen::kDorm);
  frames(1);
  EXPECT_EQ(text("Love1Value"), "♥ 20");
  EXPECT_FALSE(shown("Love1Lead"));
  EXPECT_TRUE(shown("Love2Lead"));
  EXPECT_TRUE(shown("Love1RivalAhead"));
  EXPECT_FALSE(shown("Love1Rival"));
  EXPECT_EQ(text("Love1RivalAhead"), "秦宇 30 领先");
  EXPECT_EQ(text("Love2Rival"), "秦宇 12");
  EXPECT_EQ(text("Love3RivalAhead"), "秦宇 9 追平");
  EXPECT_EQ(text("GoalLine"), "目标：技能 300 → 普通学者（还差120）");
  EXPECT_EQ(host.ui()->find("SleepButton")->badge(), "还没吃饭：魅力-1 心情-5");
  EXPECT_TRUE(shown("SleepWarnText"));
  EXPECT_EQ(text("SleepWarnText"), "心情低于5：今晚有50%会生病");
  // A meal and a better mood take the warnings away at once.
  set({{"food", 1}, {"heart", 7}});
  frames(1);
  EXPECT_EQ(host.ui()->find("SleepButton")->badge(), "");
  EXPECT_FALSE(shown("SleepWarnText"));
  // Energy left to spend: the bed says so at once, and cannot be used yet.
  set({{"power", 3}});
  frames(1);
  EXPECT_EQ(host.ui()->find("SleepButton")->badge(), "体力剩1点时才能睡");
  EXPECT_FALSE(host.ui()->find("SleepButton")->unavailable().empty());
  set({{"power", 1}});
  // While a calendar notice hides the hub, its warning goes with the sleep button.
  set({{"time", 12}, {"heart", 3}, {"shijian1", 0}});
  host.openNow(screen::kDorm);
  frames(1);
  EXPECT_TRUE(shown("Qimokaoshi"));
  EXPECT_FALSE(shown("SleepWarnText"));
}

// The overview says what raises each heroine: every place whose table gives her affection is
// named in her line (by the name the place shows), so the line cannot lose one.
TEST_F(Game, TheOverviewNamesEveryPlaceThatRaisesEachHeroine) {
  ASSERT_EQ(host.checkScreens(), "");  // builds every screen, as the start-up does
  const struct {
    Field love;
    const char* line;
  } heroines[] = {{field::love_fengxiao, "Row1Raises"},
                  {field::love_xueling, "Row2Raises"},
                  {field::love_qinyi, "Row3Raises"}};
  host.openNow(screen::kOverview);
  for (const auto& h : heroines) {
    auto raises = [&](const std::vector<Change>& changes) {
      return std::any_of(changes.begin(), changes.end(),
                         [&](const Change& c) { return c.field == h.love && !c.set && c.amount > 0; });
    };
    int places = 0;
    for (const Place* p : Location::placesBuilt()) {
      bool gives = false;
      for (const Offer& o : p->offers) {
        gives |= raises(o.changes);
        for (const Outcome& out : o.outcomes) gives |= raises(out.changes);
      }
      if (!gives) continue;
      ++places;
      const ElementData* name = catalog().find(p->entry.number)->element("PlaceNameText");
      ASSERT_NE(name, nullptr) << "screen " << p->entry.number;
      EXPECT_NE(text(h.line).find(name->text), std::string::npos) << h.line << " lacks " << name->text;
    }
    EXPECT_GE(places, 4) << h.line;
  }
}

}  // namespace
}  // namespace cy
