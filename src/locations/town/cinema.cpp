#include "locations/town/cinema.hpp"

#include "screens/roster.hpp"

namespace cy {

DaDyingyuanmain::DaDyingyuanmain(Context& cx)
    : YaoqinghaoyouButton(cx.ui.button("YaoqinghaoyouButton")),
      ZijikanButton(cx.ui.button("ZijikanButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      PhoneButton(cx.ui.button("PhoneButton")),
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
      YaoqingshuiImage(cx.ui.get("YaoqingshuiImage")),
      FengxiaoButton(cx.ui.button("FengxiaoButton")),
      XuelingButton(cx.ui.button("XuelingButton")),
      QinyiButton(cx.ui.button("QinyiButton")),
      QinyuButton(cx.ui.button("QinyuButton")),
      RenyuanchaText(cx.ui.get("RenyuanchaText")),
      FengxiaojujueText(cx.ui.get("FengxiaojujueText")),
      XuelingjujueText(cx.ui.get("XuelingjujueText")),
      QinyijujueText(cx.ui.get("QinyijujueText")),
      QinyujujueText(cx.ui.get("QinyujujueText")),
      FengxiaoyijieduanText(cx.ui.get("FengxiaoyijieduanText")),
      XuelingyijieduanText(cx.ui.get("XuelingyijieduanText")),
      QinyiyijieduanText(cx.ui.get("QinyiyijieduanText")),
      QinyuyijieduanText(cx.ui.get("QinyuyijieduanText")),
      FengxiaoerjieduanText(cx.ui.get("FengxiaoerjieduanText")),
      XuelingerjieduanText(cx.ui.get("XuelingerjieduanText")),
      QinyierjieduanText(cx.ui.get("QinyierjieduanText")),
      QinyuerjieduanText(cx.ui.get("QinyuerjieduanText")),
      YimengzijikanText(cx.ui.get("YimengzijikanText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      MeijingleText(cx.ui.get("MeijingleText")),
      FengxiaobeiyaoqingText(cx.ui.get("FengxiaobeiyaoqingText")),
      XuelingbeiyaoqingText(cx.ui.get("XuelingbeiyaoqingText")),
      QinyibeiyaoqingText(cx.ui.get("QinyibeiyaoqingText")),
      fengxiao_{&PlayerState::love_fengxiao, &PlayerState::qinyu_love_fengxiao, &FengxiaoImage,
                &FengxiaotouImage, &FengxiaojujueText, &FengxiaoyijieduanText,
                &FengxiaoerjieduanText, &FengxiaobeiyaoqingText},
      xueling_{&PlayerState::love_xueling, &PlayerState::qinyu_love_xueling, &XuelingImage,
               &XuelingtouImage, &XuelingjujueText, &XuelingyijieduanText, &XuelingerjieduanText,
               &XuelingbeiyaoqingText},
      qinyi_{&PlayerState::love_qinyi, &PlayerState::qinyu_love_qinyi, &QinyiImage, &QinyitouImage,
             &QinyijujueText, &QinyiyijieduanText, &QinyierjieduanText, &QinyibeiyaoqingText},
      qinyu_{&PlayerState::love_qinyu, nullptr, &QinyuImage, &QinyutouImage, &QinyujujueText,
             &QinyuyijieduanText, &QinyuerjieduanText, nullptr},
      loc_(cx, screen::kCinema) {}

void DaDyingyuanmain::opened() {
  loc_.open();
  YaoqinghaoyouButton.onClick([this] { onYaoqinghaoyou(); });
  FengxiaoButton.onClick([this] { onHeroine(fengxiao_); });
  XuelingButton.onClick([this] { onHeroine(xueling_); });
  QinyiButton.onClick([this] { onHeroine(qinyi_); });
  QinyuButton.onClick([this] { onQinyu(); });
  ZijikanButton.onClick([this] { onZijikan(); });
}

void DaDyingyuanmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    setMainButtons(true);
    hideAll({&ShijianPanel, &YimengImage, &YimengtouImage, &MeiqianleText, &MeijingleText,
             &RenyuanchaText, &QinyuzuoImage, &YimengzijikanText});
    for (const Guest* g : {&fengxiao_, &xueling_, &qinyi_, &qinyu_}) {
      hideAll({g->full, g->head, g->declines, g->stageOne, g->stageTwo});
      if (g->invited) g->invited->hide();
    }
    index = 0;
  }
}

// Money and energy are tested here only; the film picked afterwards spends without testing.
void DaDyingyuanmain::onYaoqinghaoyou() {
  const PlayerState& s = loc_.st;
  hideAll({&YaoqinghaoyouButton, &ZijikanButton, &FanhuiButton});
  if (s.money < 500) {
    inviteMessage(MeiqianleText);
  } else if (s.power <= 1) {
    inviteMessage(MeijingleText);
  } else if (s.love_fengxiao > 4 || s.love_xueling > 4 || s.love_qinyi > 4 || s.love_qinyu > 4) {
    YaoqingshuiImage.show();
  } else {
    inviteMessage(RenyuanchaText);
  }
}

// Draws 0..4 once she accepts: with the rival ahead of the protagonist, 2..4 mean she went
// with him.
void DaDyingyuanmain::onHeroine(const Guest& g) {
  PlayerState& s = loc_.st;
  hideAll({&YaoqingshuiImage, &PhoneButton});
  showAll({&ShijianPanel, g.full, g.head});
  int32_t& love = s.*g.love;
  if (love <= 4) {
    g.declines->show();
  } else if (loc_.draw(0, 4) >= 2 && s.*g.rivalLove > love) {
    showAll({g.invited, &QinyuzuoImage});
    s.heart = wrapSub(s.heart, 1);
    s.power = wrapSub(s.power, 1);
    loc_.save();
  } else {
    YimengImage.show();
    if (love <= 49) {
      g.stageOne->show();
      love = wrapAdd(love, 2);
    } else {
      g.stageTwo->show();
      love = wrapAdd(love, 4);
    }
    s.power = wrapSub(s.power, 2);
    s.heart = wrapAdd(s.heart, 3);
    s.money = wrapSub(s.money, 500);
    loc_.save();
  }
  index = 1;
}

// No rival check and no draw; a film with Qinyu moves the rival's own affections.
void DaDyingyuanmain::onQinyu() {
  PlayerState& s = loc_.st;
  hideAll({&YaoqingshuiImage, &PhoneButton});
  showAll({&ShijianPanel, &QinyuImage, &QinyutouImage});
  if (s.love_qinyu <= 4) {
    QinyujujueText.show();
  } else {
    YimengImage.show();
    if (s.love_qinyu <= 49) {
      QinyuyijieduanText.show();
      s.love_qinyu = wrapAdd(s.love_qinyu, 2);
      s.qinyu_love_fengxiao = wrapSub(s.qinyu_love_fengxiao, 1);
      s.qinyu_love_xueling = wrapSub(s.qinyu_love_xueling, 1);
      s.qinyu_love_qinyi = wrapAdd(s.qinyu_love_qinyi, 1);
    } else {
      QinyuerjieduanText.show();
      s.love_qinyi = wrapAdd(s.love_qinyi, 2);
      s.love_qinyu = wrapAdd(s.love_qinyu, 2);
      s.qinyu_love_qinyi = wrapSub(s.qinyu_love_qinyi, 1);
    }
    s.power = wrapSub(s.power, 2);
    s.heart = wrapAdd(s.heart, 3);
    s.money = wrapSub(s.money, 500);
    loc_.save();
  }
  index = 1;
}

// The gate is 500 although the ticket costs 100.
void DaDyingyuanmain::onZijikan() {
  PlayerState& s = loc_.st;
  setMainButtons(false);
  showAll({&ShijianPanel, &YimengImage, &YimengtouImage});
  if (s.money < 500) {
    MeiqianleText.show();
  } else if (s.power <= 1) {
    MeijingleText.show();
  } else {
    YimengzijikanText.show();
    s.money = wrapSub(s.money, 100);
    s.power = wrapSub(s.power, 2);
    s.heart = wrapAdd(s.heart, 2);
    loc_.save();
  }
  index = 1;
}

void DaDyingyuanmain::inviteMessage(Element& text) {
  PhoneButton.hide();
  showAll({&ShijianPanel, &YimengImage, &YimengtouImage, &text});
  index = 1;
}

void DaDyingyuanmain::setMainButtons(bool on) {
  for (Element* e : {&YaoqinghaoyouButton, &ZijikanButton, &FanhuiButton, &PhoneButton})
    e->setActive(on);
}

}  // namespace cy
