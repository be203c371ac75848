#include "locations/town/amusement.hpp"

#include "screens/roster.hpp"

namespace cy {

Youleyuanmain::Youleyuanmain(Context& cx)
    : YaoqingyuehuiButton(cx.ui.button("YaoqingyuehuiButton")),
      YingyaoButton(cx.ui.button("YingyaoButton")),
      PhoneButton(cx.ui.button("PhoneButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      YaoqingshuiButton(cx.ui.get("YaoqingshuiButton")),
      FengxiaoButton(cx.ui.button("FengxiaoButton")),
      XuelingButton(cx.ui.button("XuelingButton")),
      QinyiButton(cx.ui.button("QinyiButton")),
      QinyuButton(cx.ui.button("QinyuButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      QinyiImage(cx.ui.picture("QinyiImage")),
      QinyuImage(cx.ui.picture("QinyuImage")),
      QinyuzuoImage(cx.ui.picture("QinyuzuoImage")),
      FengxiaotouImage(cx.ui.picture("FengxiaotouImage")),
      XuelingtouImage(cx.ui.picture("XuelingtouImage")),
      QinyitouImage(cx.ui.picture("QinyitouImage")),
      QinyutouImage(cx.ui.picture("QinyutouImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      RenyuanchaText(cx.ui.get("RenyuanchaText")),
      MeiyaoqingText(cx.ui.get("MeiyaoqingText")),
      Fengxiao_jujue(cx.ui.get("Fengxiao_jujue")),
      Xueling_jujue(cx.ui.get("Xueling_jujue")),
      Qinyi_jujue(cx.ui.get("Qinyi_jujue")),
      Qinyu_jujue(cx.ui.get("Qinyu_jujue")),
      Yaoqing_fengxiao(cx.ui.get("Yaoqing_fengxiao")),
      Yaoqing_xueling(cx.ui.get("Yaoqing_xueling")),
      Yaoqing_qinyi(cx.ui.get("Yaoqing_qinyi")),
      Yaoqing_qinyu(cx.ui.get("Yaoqing_qinyu")),
      Yingyao_fengxiao(cx.ui.get("Yingyao_fengxiao")),
      Yingyao_xueling(cx.ui.get("Yingyao_xueling")),
      Yingyao_qinyi(cx.ui.get("Yingyao_qinyi")),
      Yingyao_qinyu(cx.ui.get("Yingyao_qinyu")),
      Guoqingjie_fengxiao(cx.ui.get("Guoqingjie_fengxiao")),
      Guoqingjie_xueling(cx.ui.get("Guoqingjie_xueling")),
      Guoqingjie_qinyi(cx.ui.get("Guoqingjie_qinyi")),
      Guoqingjie_qinyu(cx.ui.get("Guoqingjie_qinyu")),
      Guoqingjie_fengxiao2(cx.ui.get("Guoqingjie_fengxiao2")),
      Guoqingjie_xueling2(cx.ui.get("Guoqingjie_xueling2")),
      Guoqingjie_qinyi2(cx.ui.get("Guoqingjie_qinyi2")),
      Guoqingjie_qinyu2(cx.ui.get("Guoqingjie_qinyu2")),
      partners_{{&PlayerState::love_fengxiao, &PlayerState::youleyuan_fengxiao, &FengxiaoImage,
                 &FengxiaotouImage, &Yaoqing_fengxiao, &Fengxiao_jujue, &Yingyao_fengxiao, false},
                {&PlayerState::love_xueling, &PlayerState::youleyuan_xueling, &XuelingImage,
                 &XuelingtouImage, &Yaoqing_xueling, &Xueling_jujue, &Yingyao_xueling, false},
                {&PlayerState::love_qinyi, &PlayerState::youleyuan_qinyi, &QinyiImage, &QinyitouImage,
                 &Yaoqing_qinyi, &Qinyi_jujue, &Yingyao_qinyi, false},
                {&PlayerState::love_qinyu, &PlayerState::youleyuan_qinyu, &QinyuImage, &QinyutouImage,
                 &Yaoqing_qinyu, &Qinyu_jujue, &Yingyao_qinyu, true}},
      loc_(cx, screen::kPark) {}

void Youleyuanmain::opened() {
  loc_.open();
  YaoqingyuehuiButton.onClick([this] { onYaoqingyuehui(); });
  FengxiaoButton.onClick([this] { choose(partners_[0]); });
  XuelingButton.onClick([this] { choose(partners_[1]); });
  QinyiButton.onClick([this] { choose(partners_[2]); });
  QinyuButton.onClick([this] { choose(partners_[3]); });
  YingyaoButton.onClick([this] { onYingyao(); });
}

void Youleyuanmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    setMainButtons(true);
    hideAll({&YimengImage, &YimengtouImage, &ShijianPanel, &MeijingleText, &MeiqianleText,
             &RenyuanchaText, &MeiyaoqingText});
    for (const Partner& p : partners_)
      hideAll({p.full, p.head, p.accepted, p.refused, p.answered});
    hideAll({&Guoqingjie_fengxiao, &Guoqingjie_xueling, &Guoqingjie_qinyi, &Guoqingjie_qinyu,
             &Guoqingjie_fengxiao2, &Guoqingjie_xueling2, &Guoqingjie_qinyi2, &Guoqingjie_qinyu2});
    index = 0;
  }
}

// Gates: energy, money, then someone above 14 affection. Passing them opens the choice group.
void Youleyuanmain::onYaoqingyuehui() {
  const PlayerState& s = loc_.st;
  setMainButtons(false);
  bool anyone = false;
  for (const Partner& p : partners_) anyone = anyone || s.*p.love > 14;
  if (s.power <= 3) return message(MeijingleText);
  if (s.money < 1000) return message(MeiqianleText);
  if (!anyone) return message(RenyuanchaText);
  YaoqingshuiButton.show();
  findex = 1;
}

// Gates: energy, money, then some pending invitation.
void Youleyuanmain::onYingyao() {
  const PlayerState& s = loc_.st;
  setMainButtons(false);
  bool invited = false;
  for (const Partner& p : partners_) invited = invited || s.*p.youleyuan != 0;
  if (s.power <= 3) return message(MeijingleText);
  if (s.money < 500) return message(MeiqianleText);
  if (!invited) return message(MeiyaoqingText);
  YaoqingshuiButton.show();
}

void Youleyuanmain::choose(const Partner& p) {
  PlayerState& s = loc_.st;
  YaoqingshuiButton.hide();
  showAll({&ShijianPanel, &YimengImage, p.full, p.head});
  if (findex == 1 && s.*p.love > 14) {
    p.accepted->show();
    s.money = wrapSub(s.money, 1000);
    return date(p);
  }
  if (findex == 1) {
    p.refused->show();
    findex = 0;
    index = 1;
    return;
  }
  if (s.*p.youleyuan == 0) {
    MeiyaoqingText.show();
    findex = 0;
    loc_.save();
    index = 1;
    return;
  }
  s.*p.youleyuan = wrapSub(s.*p.youleyuan, 1);
  p.answered->show();
  s.money = wrapSub(s.money, 500);
  date(p);
}

void Youleyuanmain::date(const Partner& p) {
  PlayerState& s = loc_.st;
  s.power = wrapSub(s.power, 4);
  s.heart = wrapAdd(s.heart, 5);
  s.*p.love = wrapAdd(s.*p.love, 5);
  if (p.rival) {
    s.qinyu_love_qinyi = wrapSub(s.qinyu_love_qinyi, 2);
    s.qinyu_love_fengxiao = wrapSub(s.qinyu_love_fengxiao, 2);
    s.qinyu_love_xueling = wrapSub(s.qinyu_love_xueling, 2);
  }
  findex = 0;
  loc_.save();
  index = 1;
}

void Youleyuanmain::message(Element& text) {
  showAll({&YimengImage, &YimengtouImage, &ShijianPanel, &text});
  index = 1;
}

void Youleyuanmain::setMainButtons(bool on) {
  for (Element* e : {&YaoqingyuehuiButton, &YingyaoButton, &PhoneButton, &FanhuiButton})
    e->setActive(on);
}

}  // namespace cy
