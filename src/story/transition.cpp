#include "story/transition.hpp"

#include "screens/effect_lines.hpp"
#include "screens/roster.hpp"
#include "screens/terms.hpp"
#include "story/turn_summary.hpp"

namespace cy {
namespace {

// One row per rival draw (0 to 23): the field grown and by how much in class one / class two.
struct GrowthRow {
  int32_t PlayerState::*field;
  int32_t classOne;
  int32_t classTwo;
};

// The number of rows per field sets how often it grows, so repeated rows are weights: five raise
// qinyu_love_qinyi but only two qinyu_love_xueling. The classes differ in the last row alone.
// growRival draws from 0 to 23, so the length and that range belong together.
constexpr GrowthRow kGrowth[24] = {
    {&PlayerState::qinyu_meili, 1, 1},          // 0
    {&PlayerState::qinyu_meili, 1, 1},          // 1
    {&PlayerState::qinyu_meili, 2, 2},          // 2
    {&PlayerState::qinyu_tech, 1, 1},           // 3
    {&PlayerState::qinyu_tech, 1, 1},           // 4
    {&PlayerState::qinyu_tech, 2, 2},           // 5
    {&PlayerState::qinyu_money, 200, 200},      // 6
    {&PlayerState::qinyu_money, 200, 200},      // 7
    {&PlayerState::qinyu_money, 400, 400},      // 8
    {&PlayerState::qinyu_heart, 1, 1},          // 9
    {&PlayerState::qinyu_heart, 1, 1},          // 10
    {&PlayerState::qinyu_heart, 2, 2},          // 11
    {&PlayerState::qinyu_love_fengxiao, 1, 1},  // 12
    {&PlayerState::qinyu_love_fengxiao, 1, 1},  // 13
    {&PlayerState::qinyu_tech, 2, 2},           // 14
    {&PlayerState::qinyu_love_qinyi, 1, 1},     // 15
    {&PlayerState::qinyu_love_qinyi, 1, 1},     // 16
    {&PlayerState::qinyu_love_qinyi, 1, 1},     // 17
    {&PlayerState::qinyu_love_qinyi, 1, 1},     // 18
    {&PlayerState::qinyu_love_qinyi, 1, 1},     // 19
    {&PlayerState::qinyu_love_xueling, 1, 1},   // 20
    {&PlayerState::qinyu_love_xueling, 1, 1},   // 21
    {&PlayerState::qinyu_love_fengxiao, 1, 1},  // 22
    {&PlayerState::qinyu_money, 800, 400},      // 23
};

}  // namespace

Guochangdonghua::Guochangdonghua(Context& cx)
    : ShijianPanel(cx.ui.get("ShijianPanel")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      XuelingtouImage(cx.ui.picture("XuelingtouImage")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      FengxiaotouImage(cx.ui.picture("FengxiaotouImage")),
      QinyiImage(cx.ui.picture("QinyiImage")),
      QinyitouImage(cx.ui.picture("QinyitouImage")),
      QinyuImage(cx.ui.picture("QinyuImage")),
      QinyutouImage(cx.ui.picture("QinyutouImage")),
      Jiazaizhong(cx.ui.get("Jiazaizhong")),
      Xueling_youleyuanText(cx.ui.get("Xueling_youleyuanText")),
      Fengxiao_youleyuanText(cx.ui.get("Fengxiao_youleyuanText")),
      Qinyi_youleyuanText(cx.ui.get("Qinyi_youleyuanText")),
      Qinyu_youleyuanText(cx.ui.get("Qinyu_youleyuanText")),
      YimengImage(cx.ui.picture("YimengImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      meichifanText(cx.ui.get("meichifanText")),
      ganmaoText(cx.ui.get("ganmaoText")),
      feiyanText(cx.ui.get("feiyanText")),
      bukaixinText(cx.ui.get("bukaixinText")),
      shengbingText(cx.ui.get("shengbingText")),
      kaixinText(cx.ui.get("kaixinText")),
      SummaryTitle(cx.ui.text("SummaryTitle")),
      SummaryText(cx.ui.text("SummaryText")),
      cx_(cx) {
  // What the night's messages say it did, from the numbers it does it by.
  checkEffectLines(cx.ui.data(), [] {
    using namespace night;
    using P = PlayerState;
    const Effects ill = {{&P::power, -kIllPower}};
    return std::vector<StatedBy>{
        {"meichifanText", {{{&P::meili, -kHungerMeili}, {&P::heart, -kHungerHeart}}}},
        {"shengbingText", {ill}},
        {"feiyanText", {ill}},
        {"ganmaoText", {ill}},
        {"bukaixinText", {Effects{}}},
        {"kaixinText", {{{&P::heart, kHappyGain}}}}};
  });
}

void Guochangdonghua::opened() { settle(); }

void Guochangdonghua::settle() {
  loadCommon(st, cx_.store);
  const int32_t played = st.time, meals = st.food;
  newTurn();
  if (st.time >= 4 && st.kaixueshijian1 == 0) st.kaixueshijian1 = 1;
  if (st.kaixueshijian1 == 1) growRival(7, true);
  if (st.kaixueshijian1 == 2) growRival(6, false);
  moneyPhase();
  invitation();
  healthAndMood();
  hunger();
  save();
  // Beside the keys, never among them: what the new turn starts with, for its summary.
  const TurnSummary summary = recordSettlement(played, meals, st, cx_.store);
  SummaryTitle.setText(summaryTitle(summary, st, terms::fill("{turn}小结")));
  SummaryText.setText(summaryText(summary, st));
}

void Guochangdonghua::newTurn() {
  st.time = wrapAdd(st.time, 1);
  st.power = 5;
  for (const FieldKey& k : fullKeys())
    if (clearedAtNewTurn(k.kept)) st.*k.field = 0;
  // The product first, then the sum, in double precision.
  const double savings = st.cunkuan;
  st.cunkuan = truncSat(savings * 0.05 + savings);
  save();
}

// Draws may repeat a row, and each hit counts again. The deduction for a low heart is made once
// per turn, not per draw, and can take the money below zero.
void Guochangdonghua::growRival(int draws, bool classOne) {
  if (st.qinyu_heart <= 4) st.qinyu_money = wrapSub(st.qinyu_money, 200);
  for (int i = 0; i < draws; ++i) {
    const GrowthRow& row = kGrowth[draw(0, 23)];
    st.*row.field = wrapAdd(st.*row.field, classOne ? row.classOne : row.classTwo);
  }
  save();
}

void Guochangdonghua::moneyPhase() {
  // Reaching 10000 spends everything and switches on the doubling below, which starts with the
  // next turn because of the else.
  if (st.qinyu_money >= 10000) {
    st.shijian7 = 1;
    st.qinyu_money = 0;
    save();
  } else if (st.shijian7 == 1) {
    st.qinyu_money = wrapMul(st.qinyu_money, 2);
    // From 6000 the doubling gives 12000, leaving 2000 and 3 more affection with each heroine.
    // From 5000 it gives exactly 10000, which brings no bonus and stays as it is.
    if (st.qinyu_money > 10000) {
      st.qinyu_money = wrapSub(st.qinyu_money, 10000);
      for (int32_t PlayerState::*f : {&PlayerState::qinyu_love_fengxiao, &PlayerState::qinyu_love_xueling,
                                      &PlayerState::qinyu_love_qinyi})
        st.*f = wrapAdd(st.*f, 3);
    }
    save();
  }
}

// At most one character invites the player per turn, and only with an affection of at least 15; a
// draw that hits someone below that is lost, not repeated.
void Guochangdonghua::invitation() {
  struct Invite {
    int32_t PlayerState::*love;
    int32_t PlayerState::*counter;
    Element* full;
    Element* head;
    Element* message;
  };
  const Invite invites[4] = {
      {&PlayerState::love_fengxiao, &PlayerState::youleyuan_fengxiao, &FengxiaoImage, &FengxiaotouImage,
       &Fengxiao_youleyuanText},
      {&PlayerState::love_xueling, &PlayerState::youleyuan_xueling, &XuelingImage, &XuelingtouImage,
       &Xueling_youleyuanText},
      {&PlayerState::love_qinyi, &PlayerState::youleyuan_qinyi, &QinyiImage, &QinyitouImage,
       &Qinyi_youleyuanText},
      {&PlayerState::love_qinyu, &PlayerState::youleyuan_qinyu, &QinyuImage, &QinyutouImage,
       &Qinyu_youleyuanText},
  };
  const int32_t r = draw(0, 23);
  if (r >= 8) return;  // two draws per character, 0 to 7
  // Integer division pairs the draws: 0 and 1 give Fengxiao, 4 and 5 give Qinyi.
  const Invite& in = invites[r / 2];
  if (st.*in.love < 15) return;
  st.*in.counter = wrapAdd(st.*in.counter, 1);
  Jiazaizhong.hide();
  showAll({&ShijianPanel, in.full, in.head, in.message});
  // Takes index to 1, which holds back the condition messages in lateUpdate until update sees a
  // pointer release.
  index = wrapAdd(index, 1);
}

void Guochangdonghua::healthAndMood() {
  using namespace night;
  if (st.feiyan > 0 || st.ganmao > 0) {
    f2 = 1;
    st.power = wrapSub(st.power, kIllPower);
  } else if (st.heart < kIllBelow) {
    const int32_t b = draw(0, kIllDrawHigh);
    if (b <= kPneumoniaUpTo) {
      st.feiyan = 1;
      f3 = 1;
      st.power = wrapSub(st.power, kIllPower);
    } else if (b <= kColdUpTo) {
      st.ganmao = 1;
      f4 = 1;
      st.power = wrapSub(st.power, kIllPower);
    } else {
      f5 = 1;
    }
  } else if (st.heart > kHappyAbove) {
    st.heart = wrapAdd(st.heart, kHappyGain);
    f6 = 1;
  }
}

void Guochangdonghua::hunger() {
  if (st.food == 0) {
    f1 = 1;
    st.meili = wrapSub(st.meili, night::kHungerMeili);
    st.heart = wrapSub(st.heart, night::kHungerHeart);
  }
  st.food = 0;
}

void Guochangdonghua::hideInvitation() {
  hideAll({&ShijianPanel, &XuelingImage, &XuelingtouImage, &FengxiaoImage, &FengxiaotouImage, &QinyiImage,
           &QinyitouImage, &QinyuImage, &QinyutouImage, &Xueling_youleyuanText, &Fengxiao_youleyuanText,
           &Qinyi_youleyuanText, &Qinyu_youleyuanText});
}

void Guochangdonghua::hideConditions() {
  hideAll({&meichifanText, &ganmaoText, &feiyanText, &bukaixinText, &shengbingText, &kaixinText});
}

void Guochangdonghua::update() {
  if (!cx_.frame.pointerReleased()) return;
  if (index == 1) {
    // Leaving 1 means later releases do not close the invitation again, and a value not above 0
    // lets lateUpdate go on.
    index = -1;
    hideInvitation();
    Jiazaizhong.show();
  }
  if (findex == 1) {
    hideConditions();
    // Lets lateUpdate bring up the next pending message.
    findex = 0;
  }
}

// Shows one message per pass and then waits: findex stays 1 until a release. With f1 and f3 set,
// the hunger message comes first, and feiyan after the next release.
void Guochangdonghua::lateUpdate() {
  if (index > 0 || findex != 0) return;
  // The condition messages in the order they are shown.
  const struct {
    int32_t* flag;
    Element* message;
  } pending[6] = {{&f1, &meichifanText}, {&f2, &shengbingText}, {&f3, &feiyanText},
                  {&f4, &ganmaoText},    {&f5, &bukaixinText},  {&f6, &kaixinText}};
  for (const auto& p : pending) {
    if (*p.flag != 1) continue;
    Jiazaizhong.hide();
    showAll({&ShijianPanel, &YimengImage, &YimengtouImage, p.message});
    *p.flag = 0;
    findex = 1;
    return;
  }
  if (wrapAdd(wrapAdd(wrapAdd(f1, f2), wrapAdd(f3, f4)), wrapAdd(f5, f6)) != 0) return;
  Jiazaizhong.show();
  hideAll({&ShijianPanel, &YimengImage, &YimengtouImage});
  hideConditions();
  // This point is reached again on later calls while the 1.5 seconds run; the flag keeps them from
  // queuing further screen changes.
  if (skippArmed_) return;
  skippArmed_ = true;
  cx_.frame.invokeLater(1.5, [this] { Skipp(); });
}

void Guochangdonghua::Skipp() { cx_.frame.openScreen(screen::kDorm); }

}  // namespace cy
