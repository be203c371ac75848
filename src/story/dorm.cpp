// The dorm: the hub of every turn, where the turn ends and the calendar events come up.
#include <cstring>

#include "screens/effect_lines.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"
#include "story/ending.hpp"
#include "story/standing.hpp"
#include "story/turn_summary.hpp"

namespace cy {

CY_DECLARE_PLACE(dorm)

namespace {
using namespace field;

// What Valentine's flowers bring, and the answer to April Fools' prank.
constexpr int32_t kFlowerLove = 10;
constexpr int32_t kPrankLove = 2, kPrankHeart = 2;

// The hub: sleep, out, phone, Yimeng and the settings button, away while a message is up.
const Names kHub = {"WaichuButton", "PhoneButton", "SleepButton", "YimengImage"};

// The names of each heroine's cell, written out: the screen binds them at every opening.
const char* const kCellNames[3][4] = {
    {"Love1Value", "Love1Lead", "Love1Rival", "Love1RivalAhead"},
    {"Love2Value", "Love2Lead", "Love2Rival", "Love2RivalAhead"},
    {"Love3Value", "Love3Lead", "Love3Rival", "Love3RivalAhead"},
};

class Gamemain : public Behaviour {
 public:
  explicit Gamemain(Context& cx)
      : loc_(cx, places::dorm),
        goal_(cx.ui.text("GoalLine")),
        sleep_(cx.ui.button("SleepButton")),
        sleepWarn_(cx.ui.text("SleepWarnText")) {
    for (int i = 0; i < 3; ++i) {
      const char* const* n = kCellNames[i];
      cells_[i] = {&cx.ui.text(n[0]), &cx.ui.get(n[1]), &cx.ui.text(n[2]), &cx.ui.text(n[3])};
    }
    // The flowers given to her; the prank answered, for whichever of the three it was.
    checkEffectLines(cx.ui.data(), [] {
      std::vector<StatedBy> stated;
      std::vector<Effects> answered;
      for (const Heroine& h : kHeroines) {
        stated.push_back({h.qingrenjieText, {{{h.love, kFlowerLove}, {xianhua, -1}}}});
        answered.push_back({{h.love, kPrankLove}, {heart, kPrankHeart}});
      }
      stated.push_back({"Yurenjie1Text", answered});
      return stated;
    });
  }
  void opened() override {
    loc_.open();
    showStanding();
    showWarnings();
    loc_.el("SleepButton").onClick([this] { onSleep(); });
    calendarClassChoice();
    calendarExam();
    calendarValentine();
    for (const Heroine& h : kHeroines) loc_.el(h.button).onClick([this, &h] { onFlowers(h); });
    calendarUnion();
    calendarAprilFools();
    for (const char* answer : {"HaoyaButton", "BuxingButton", "WenhaoButton"})
      loc_.el(answer).onClick([this] { onAnswer(); });
    calendarNationalDay();
  }
  // The dismissal (`judge`, the skeleton's flag) clears the flag, then brings the hub back;
  // then the warnings of the sleep button and the heroines' standing, from the state reloaded.
  void update() override {
    loc_.update();
    // Words are made again only when the state they come from changed.
    if (std::memcmp(&shownFor_, &loc_.st, sizeof(PlayerState)) == 0) return;
    showStanding();
    showWarnings();
  }

 private:
  // What the calendar and the two choices need of one heroine.
  struct Heroine {
    const char* button;
    const char* image;
    const char* tou;
    const char* qingrenjieText;
    const char* yurenjieText;
    Field love;
  };
  static const Heroine kHeroines[3];

  void onSleep() {
    PlayerState& st = loc_.st;
    if (st.time == kLastTurn) {
      loc_.cx.frame.openScreen(screen::kEnding);
    } else if (st.power <= 1) {
      loc_.cx.frame.openScreen(screen::kTransition);
    } else {
      loc_.show({"ShijianPanel", "SleepText"});
      loc_.hide({"SleepButton", "WaichuButton", "PhoneButton", "MenuNode"});
      loc_.done();
    }
  }
  // Exactly one branch runs, on the flowers held at the press.
  void onFlowers(const Heroine& h) {
    PlayerState& st = loc_.st;
    if (st.xianhua >= 1) {
      loc_.el("QingrenjiedaoleButton").hide();
      loc_.show({"ShijianPanel", h.qingrenjieText, h.image, h.tou});
      st.xianhua = wrapSub(st.xianhua, 1);
      st.*h.love = wrapAdd(st.*h.love, kFlowerLove);
      st.shijian3 = wrapAdd(st.shijian3, 1);
      loc_.save();
    } else if (st.xianhua == 0) {
      loc_.el("QingrenjiedaoleButton").hide();
      loc_.show({"ShijianPanel", "MeimaihuaText", "YimengImage", "YimengtouImage"});
      st.shijian3 = wrapAdd(st.shijian3, 1);
      loc_.save();
    }
    loc_.done();
  }
  void onAnswer() {
    PlayerState& st = loc_.st;
    loc_.hide({"HaoyaButton", "Fengxiao_yurenjieText", "Xueling_yurenjieText", "Qinyi_yurenjieText"});
    loc_.el("Yurenjie1Text").show();
    if (st.shijian4 >= 1 && st.shijian4 <= 3) {
      int32_t& love = st.*kHeroines[st.shijian4 - 1].love;
      love = wrapAdd(love, kPrankLove);
    }
    st.shijian4 = 0;
    st.heart = wrapAdd(st.heart, kPrankHeart);
    loc_.save();
    loc_.done();
  }
  void hideHub() { loc_.hide(kHub); }
  int32_t prankHeroine() const {
    const PlayerState& st = loc_.st;
    if (st.love_fengxiao >= st.love_xueling && st.love_fengxiao >= st.love_qinyi) return 1;
    if (st.love_xueling >= st.love_fengxiao && st.love_xueling >= st.love_qinyi) return 2;
    return 3;
  }
  void calendarClassChoice() {
    if (loc_.st.time != kClassChoiceTurn || loc_.st.kaixueshijian1 != 0) return;
    loc_.el("Xuanban").show();
    loc_.hide({"YimengImage", "PhoneButton", "SleepButton", "MenuNode", "WaichuButton"});
  }
  void calendarExam() {
    if (!examOn(loc_.st.time) || loc_.st.shijian1 != 0) return;
    hideHub();
    loc_.el("Qimokaoshi").show();
  }
  void calendarValentine() {
    PlayerState& st = loc_.st;
    if (valentineReminderTurn(st.time) && st.shijian3 == 0 && st.xianhua == 0) {
      hideHub();
      loc_.el("Qingrenjiedaole").show();
      st.shijian3 = 1;
      loc_.save();
    }
    if (valentineTurn(st.time) && st.shijian3 == 0) {
      hideHub();
      loc_.el("QingrenjiedaoleButton").show();
    }
  }
  void calendarUnion() {
    PlayerState& st = loc_.st;
    if (!recruitmentTurn(st.time) || st.shijian2 != 0 || st.jiaruxueshenghui != 0) return;
    hideHub();
    loc_.el("Xueshenghuinaxin").show();
    st.shijian2 = 1;
    loc_.save();
  }
  void calendarAprilFools() {
    PlayerState& st = loc_.st;
    if (aprilFoolsTurn(st.time) && st.shijian4 == 0) {
      st.shijian4 = prankHeroine();
      loc_.save();
    }
    if (st.shijian4 >= 1) {
      hideHub();
      loc_.show({"HaoyaButton", "ShijianPanel"});
      const Heroine& h = kHeroines[st.shijian4 == 1 ? 0 : st.shijian4 == 2 ? 1 : 2];
      loc_.show({h.yurenjieText, h.image, h.tou});
    }
  }
  void calendarNationalDay() {
    PlayerState& st = loc_.st;
    if (!nationalDayTurn(st.time) || st.shijian1 != 0) return;
    hideHub();
    loc_.el("Guoqingjie").show();
    st.shijian1 = wrapAdd(st.shijian1, 1);
    loc_.save();
  }
  void showStanding() {
    const auto all = standing(loc_.st);
    for (size_t i = 0; i < all.size(); ++i) {
      const HeroineStanding& h = all[i];
      const Cell& c = cells_[i];
      c.value->setText(loveText(h));
      c.lead->setActive(h.lead);
      const bool threat = rivalThreat(h);
      (threat ? c.rivalAhead : c.rival)->setText(rivalText(h));
      c.rival->setActive(!threat);
      c.rivalAhead->setActive(threat);
    }
    goal_.setText("目标：" + nearestGoal(loc_.st));
  }
  // Before the tap that costs: what sleeping now does for certain on the button's second line,
  // and what the night may do to the player's health under it.
  void showWarnings() {
    shownFor_ = loc_.st;
    const SleepLine line = sleepLine(loc_.st);
    sleep_.setBadge(line.text, line.marked);
    sleep_.setUnavailable(line.unavailable);
    const std::string health = healthWarning(loc_.st);
    sleepWarn_.setText(health);
    sleepWarn_.setActive(!health.empty());
  }

  Location loc_;
  // Shown beside the hub, never in its way: each heroine's affection, lead mark and rival line,
  // the nearest career goal, the night's warnings.
  struct Cell {
    Element* value;
    Element* lead;
    Element* rival;
    Element* rivalAhead;
  };
  Cell cells_[3];
  Element& goal_;
  Element& sleep_;
  Element& sleepWarn_;
  PlayerState shownFor_;  // the state the words above were made from
};

}  // namespace

const Place places::dorm = {
    .entry = {screen::kDorm, "Gamemain"},
    .screen = make<Gamemain>(),
    .pages = {{"SleepButton", "WaichuButton", "PhoneButton", "YimengImage", "MenuNode"}},
    .messages = {"ShijianPanel", "SleepText", "QingrenjiedaoleButton", "Fengxiao_qingrenjieText",
                 "Xueling_qingrenjieText", "Qinyi_qingrenjieText", "FengxiaoImage", "XuelingImage",
                 "QinyiImage", "FengxiaotouImage", "XuelingtouImage", "QinyitouImage", "MeimaihuaText",
                 "YimengtouImage", "Yurenjie1Text"},
    .opening = {"ShijianPanel"},
    .code = {"Xuanban", "Qingrenjiedaole", "Qimokaoshi", "Xueshenghuinaxin", "Guoqingjie", "QinyuImage",
             "QinyutouImage", "FengxiaoButton", "XuelingButton", "QinyiButton", "HaoyaButton", "BuxingButton",
             "WenhaoButton", "Fengxiao_yurenjieText", "Xueling_yurenjieText", "Qinyi_yurenjieText"},
};

// The order is fixed: prankHeroine's 1, 2, 3 are stored in shijian4 and used as an index into this
// array plus one.
const Gamemain::Heroine Gamemain::kHeroines[3] = {
    {"FengxiaoButton", "FengxiaoImage", "FengxiaotouImage", "Fengxiao_qingrenjieText",
     "Fengxiao_yurenjieText", field::love_fengxiao},
    {"XuelingButton", "XuelingImage", "XuelingtouImage", "Xueling_qingrenjieText", "Xueling_yurenjieText",
     field::love_xueling},
    {"QinyiButton", "QinyiImage", "QinyitouImage", "Qinyi_qingrenjieText", "Qinyi_yurenjieText",
     field::love_qinyi},
};

}  // namespace cy
