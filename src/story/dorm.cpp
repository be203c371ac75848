#include "story/dorm.hpp"

#include <algorithm>
#include <initializer_list>

#include "screens/roster.hpp"

namespace cy {
namespace {
bool onTurn(int32_t time, std::initializer_list<int32_t> turns) {
  return std::find(turns.begin(), turns.end(), time) != turns.end();
}
}  // namespace

Gamemain::Gamemain(Context& cx)
    : SleepButton(cx.ui.button("SleepButton")),
      PhoneButton(cx.ui.button("PhoneButton")),
      WaichuButton(cx.ui.button("WaichuButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      SleepText(cx.ui.get("SleepText")),
      MenuNode(cx.ui.get("MenuNode")),
      Xuanban(cx.ui.get("Xuanban")),
      Qingrenjiedaole(cx.ui.get("Qingrenjiedaole")),
      Qimokaoshi(cx.ui.get("Qimokaoshi")),
      Xueshenghuinaxin(cx.ui.get("Xueshenghuinaxin")),
      Guoqingjie(cx.ui.get("Guoqingjie")),
      YimengImage(cx.ui.picture("YimengImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      QinyiImage(cx.ui.picture("QinyiImage")),
      QinyuImage(cx.ui.picture("QinyuImage")),
      FengxiaotouImage(cx.ui.picture("FengxiaotouImage")),
      XuelingtouImage(cx.ui.picture("XuelingtouImage")),
      QinyitouImage(cx.ui.picture("QinyitouImage")),
      QinyutouImage(cx.ui.picture("QinyutouImage")),
      FengxiaoButton(cx.ui.button("FengxiaoButton")),
      XuelingButton(cx.ui.button("XuelingButton")),
      QinyiButton(cx.ui.button("QinyiButton")),
      QingrenjiedaoleButton(cx.ui.get("QingrenjiedaoleButton")),
      HaoyaButton(cx.ui.button("HaoyaButton")),
      BuxingButton(cx.ui.button("BuxingButton")),
      WenhaoButton(cx.ui.button("WenhaoButton")),
      Fengxiao_qingrenjieText(cx.ui.get("Fengxiao_qingrenjieText")),
      Xueling_qingrenjieText(cx.ui.get("Xueling_qingrenjieText")),
      Qinyi_qingrenjieText(cx.ui.get("Qinyi_qingrenjieText")),
      MeimaihuaText(cx.ui.get("MeimaihuaText")),
      Fengxiao_yurenjieText(cx.ui.get("Fengxiao_yurenjieText")),
      Xueling_yurenjieText(cx.ui.get("Xueling_yurenjieText")),
      Qinyi_yurenjieText(cx.ui.get("Qinyi_yurenjieText")),
      Yurenjie1Text(cx.ui.get("Yurenjie1Text")),
      loc_(cx, screen::kDorm),
      heroines_{{{FengxiaoButton, FengxiaoImage, FengxiaotouImage, Fengxiao_qingrenjieText,
                  Fengxiao_yurenjieText, &PlayerState::love_fengxiao},
                 {XuelingButton, XuelingImage, XuelingtouImage, Xueling_qingrenjieText,
                  Xueling_yurenjieText, &PlayerState::love_xueling},
                 {QinyiButton, QinyiImage, QinyitouImage, Qinyi_qingrenjieText, Qinyi_yurenjieText,
                  &PlayerState::love_qinyi}}} {}

void Gamemain::opened() {
  loc_.open();
  SleepButton.onClick([this] { onSleep(); });
  calendarClassChoice();
  calendarExam();
  calendarValentine();
  for (const Heroine& h : heroines_) h.button.onClick([this, &h] { onFlowers(h); });
  calendarUnion();
  calendarAprilFools();
  for (Element* answer : {&HaoyaButton, &BuxingButton, &WenhaoButton})
    answer->onClick([this] { onAnswer(); });
  calendarNationalDay();
}

void Gamemain::update() {
  loc_.refresh();
  if (loc_.pressed() && judge) dismiss();
}

void Gamemain::dismiss() {
  judge = false;
  hideAll({&ShijianPanel, &SleepText});
  showAll({&SleepButton, &WaichuButton, &PhoneButton, &YimengImage, &MenuNode});
  hideAll({&QingrenjiedaoleButton, &Fengxiao_qingrenjieText, &Xueling_qingrenjieText,
           &Qinyi_qingrenjieText, &FengxiaoImage, &XuelingImage, &QinyiImage, &FengxiaotouImage,
           &XuelingtouImage, &QinyitouImage, &MeimaihuaText, &YimengtouImage, &Yurenjie1Text});
}

void Gamemain::hideHub() { hideAll({&WaichuButton, &PhoneButton, &SleepButton, &YimengImage}); }

void Gamemain::onSleep() {
  PlayerState& st = loc_.st;
  if (st.time == 96) {
    loc_.cx.frame.openScreen(screen::kEnding);
  } else if (st.power <= 1) {
    loc_.cx.frame.openScreen(screen::kTransition);
  } else {
    showAll({&ShijianPanel, &SleepText});
    hideAll({&SleepButton, &WaichuButton, &PhoneButton, &MenuNode});
    judge = true;
  }
}

// Exactly one branch runs, on the flowers held at the press.
void Gamemain::onFlowers(const Heroine& h) {
  PlayerState& st = loc_.st;
  if (st.xianhua >= 1) {
    QingrenjiedaoleButton.hide();
    showAll({&ShijianPanel, &h.qingrenjieText, &h.image, &h.tou});
    st.xianhua = wrapSub(st.xianhua, 1);
    st.*h.love = wrapAdd(st.*h.love, 10);
    st.shijian3 = wrapAdd(st.shijian3, 1);
    loc_.save();
  } else if (st.xianhua == 0) {
    QingrenjiedaoleButton.hide();
    showAll({&ShijianPanel, &MeimaihuaText, &YimengImage, &YimengtouImage});
    st.shijian3 = wrapAdd(st.shijian3, 1);
    loc_.save();
  }
  judge = true;
}

void Gamemain::onAnswer() {
  PlayerState& st = loc_.st;
  hideAll({&HaoyaButton, &Fengxiao_yurenjieText, &Xueling_yurenjieText, &Qinyi_yurenjieText});
  Yurenjie1Text.show();
  if (st.shijian4 >= 1 && st.shijian4 <= 3) {
    int32_t& love = st.*heroines_[static_cast<size_t>(st.shijian4 - 1)].love;
    love = wrapAdd(love, 2);
  }
  st.shijian4 = 0;
  st.heart = wrapAdd(st.heart, 2);
  loc_.save();
  judge = true;
}

int32_t Gamemain::prankHeroine() const {
  const PlayerState& st = loc_.st;
  if (st.love_fengxiao >= st.love_xueling && st.love_fengxiao >= st.love_qinyi) return 1;
  if (st.love_xueling >= st.love_fengxiao && st.love_xueling >= st.love_qinyi) return 2;
  return 3;
}

void Gamemain::calendarClassChoice() {
  if (loc_.st.time != 3 || loc_.st.kaixueshijian1 != 0) return;
  Xuanban.show();
  hideAll({&YimengImage, &PhoneButton, &SleepButton, &MenuNode, &WaichuButton});
}

void Gamemain::calendarExam() {
  if (!onTurn(loc_.st.time, {12, 24, 37, 49, 62, 74, 87}) || loc_.st.shijian1 != 0) return;
  hideHub();
  Qimokaoshi.show();
}

void Gamemain::calendarValentine() {
  PlayerState& st = loc_.st;
  if (onTurn(st.time, {14, 39, 64, 89}) && st.shijian3 == 0 && st.xianhua == 0) {
    hideHub();
    Qingrenjiedaole.show();
    st.shijian3 = 1;
    loc_.save();
  }
  if (onTurn(st.time, {15, 40, 65, 90}) && st.shijian3 == 0) {
    hideHub();
    QingrenjiedaoleButton.show();
  }
}

void Gamemain::calendarUnion() {
  PlayerState& st = loc_.st;
  if (!onTurn(st.time, {6, 31, 56, 81}) || st.shijian2 != 0 || st.jiaruxueshenghui != 0) return;
  hideHub();
  Xueshenghuinaxin.show();
  st.shijian2 = 1;
  loc_.save();
}

void Gamemain::calendarAprilFools() {
  PlayerState& st = loc_.st;
  if (onTurn(st.time, {18, 43, 68, 93}) && st.shijian4 == 0) {
    st.shijian4 = prankHeroine();
    loc_.save();
  }
  if (st.shijian4 >= 1) {
    hideHub();
    showAll({&HaoyaButton, &ShijianPanel});
    const Heroine& h = heroines_[st.shijian4 == 1 ? 0 : st.shijian4 == 2 ? 1 : 2];
    showAll({&h.yurenjieText, &h.image, &h.tou});
  }
}

void Gamemain::calendarNationalDay() {
  PlayerState& st = loc_.st;
  if (!onTurn(st.time, {5, 30, 55, 80}) || st.shijian1 != 0) return;
  hideHub();
  Guoqingjie.show();
  st.shijian1 = wrapAdd(st.shijian1, 1);
  loc_.save();
}

}  // namespace cy
