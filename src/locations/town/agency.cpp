#include "locations/town/agency.hpp"

#include "screens/roster.hpp"

namespace cy {

Shiwusuomain::Shiwusuomain(Context& cx)
    : QianyueyirenButton(cx.ui.button("QianyueyirenButton")),
      ZhaofengxiaoButton(cx.ui.button("ZhaofengxiaoButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      WaichuhuodongButton(cx.ui.button("WaichuhuodongButton")),
      LianxishiButton(cx.ui.button("LianxishiButton")),
      ZhaofengxiaoyuehuiButton(cx.ui.button("ZhaofengxiaoyuehuiButton")),
      YimengImage(cx.ui.picture("YimengImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      FengxiaotouImage(cx.ui.picture("FengxiaotouImage")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      QianyueyirenText(cx.ui.get("QianyueyirenText")),
      QianyueshibaiText(cx.ui.get("QianyueshibaiText")),
      ZhaofengxiaoText(cx.ui.get("ZhaofengxiaoText")),
      LianxishiText(cx.ui.get("LianxishiText")),
      Waichuhuodong1Text(cx.ui.get("Waichuhuodong1Text")),
      Waichuhuodong2Text(cx.ui.get("Waichuhuodong2Text")),
      Waichuhuodong3Text(cx.ui.get("Waichuhuodong3Text")),
      ZhaofengxiaoyuehuiText(cx.ui.get("ZhaofengxiaoyuehuiText")),
      Zhaofengxiaoyuehui2Text(cx.ui.get("Zhaofengxiaoyuehui2Text")),
      BeiyuyueText(cx.ui.get("BeiyuyueText")),
      loc_(cx, screen::kAgency) {}

void Shiwusuomain::opened() {
  loc_.open();
  if (loc_.st.qianyueyiren == 1) {
    hideAll({&QianyueyirenButton, &ZhaofengxiaoButton});
    showAll({&LianxishiButton, &WaichuhuodongButton, &ZhaofengxiaoyuehuiButton});
  }
  QianyueyirenButton.onClick([this] { onQianyueyiren(); });
  ZhaofengxiaoButton.onClick([this] { onZhaofengxiao(); });
  LianxishiButton.onClick([this] { onLianxishi(); });
  WaichuhuodongButton.onClick([this] { onWaichuhuodong(); });
  ZhaofengxiaoyuehuiButton.onClick([this] { onZhaofengxiaoyuehui(); });
}

void Shiwusuomain::update() {
  loc_.refresh();
  if (!loc_.pressed()) return;
  if (index == 1) {
    setUnsigned(true);
    hideMessage();
    index = 0;
  } else if (index == 2) {
    setSigned(true);
    hideMessage();
    index = 0;
  }
}

// Signing needs charm 100; a signed protagonist comes back to the signed buttons.
void Shiwusuomain::onQianyueyiren() {
  PlayerState& s = loc_.st;
  setUnsigned(false);
  showAll({&YimengImage, &ShijianPanel, &YimengtouImage});
  if (s.meili >= 100) {
    QianyueyirenText.show();
    s.love_fengxiao = wrapAdd(s.love_fengxiao, 10);
    s.qianyueyiren = wrapAdd(s.qianyueyiren, 1);
    loc_.save();
    index = 2;
  } else {
    QianyueshibaiText.show();
    index = 1;
  }
}

// Draws 0..4: a 4 finds her booked when the rival is closer to her.
void Shiwusuomain::onZhaofengxiao() {
  PlayerState& s = loc_.st;
  setUnsigned(false);
  ShijianPanel.show();
  if (s.power < 3) {
    MeijingleText.show();
  } else if (loc_.draw(0, 4) == 4 && s.qinyu_love_fengxiao > s.love_fengxiao) {
    showAll({&BeiyuyueText, &FengxiaoImage, &FengxiaotouImage});
    s.power = wrapSub(s.power, 1);
    s.heart = wrapSub(s.heart, 1);
    loc_.save();
  } else {
    ZhaofengxiaoText.show();
    s.love_fengxiao = wrapAdd(s.love_fengxiao, 1);
    s.power = wrapSub(s.power, 3);
    s.heart = wrapAdd(s.heart, 1);
    s.money = wrapAdd(s.money, 100);
    loc_.save();
    showAll({&FengxiaoImage, &FengxiaotouImage, &YimengImage});
  }
  index = 1;
}

void Shiwusuomain::onLianxishi() {
  PlayerState& s = loc_.st;
  setSigned(false);
  showAll({&ShijianPanel, &YimengtouImage, &YimengImage});
  if (s.power > 1) {
    s.power = wrapSub(s.power, 2);
    s.meili = wrapAdd(s.meili, 5);
    s.heart = wrapSub(s.heart, 1);
    loc_.save();
    LianxishiText.show();
  } else {
    MeijingleText.show();
  }
  index = 2;
}

// Draws 0..9 for the fee per point of charm: 0 pays 10, 1-2 pay 60, 3-9 pay 30.
void Shiwusuomain::onWaichuhuodong() {
  PlayerState& s = loc_.st;
  setSigned(false);
  showAll({&ShijianPanel, &YimengtouImage, &YimengImage});
  if (s.power < 5) {
    MeijingleText.show();
    index = 2;
    return;
  }
  const int32_t r = loc_.draw(0, 9);
  Element& text = r == 0 ? Waichuhuodong3Text : r <= 2 ? Waichuhuodong2Text : Waichuhuodong1Text;
  const int32_t fee = r == 0 ? 10 : r <= 2 ? 60 : 30;
  s.money = wrapAdd(s.money, wrapMul(s.meili, fee));
  text.show();
  s.power = wrapSub(s.power, 5);
  s.heart = wrapAdd(s.heart, 1);
  s.meili = wrapAdd(s.meili, 2);
  loc_.save();
  index = 2;
}

// From affection 100 on, Fengxiao pays 300 of the 500 and grows one point more fond.
void Shiwusuomain::onZhaofengxiaoyuehui() {
  PlayerState& s = loc_.st;
  setSigned(false);
  showAll({&ShijianPanel, &FengxiaoImage, &FengxiaotouImage, &YimengImage});
  if (s.power <= 2) {
    MeijingleText.show();
  } else if (s.money < 500) {
    MeiqianleText.show();
  } else {
    if (s.love_fengxiao >= 100) {
      Zhaofengxiaoyuehui2Text.show();
      s.money = wrapAdd(s.money, 300);
      s.love_fengxiao = wrapAdd(s.love_fengxiao, 1);
    } else {
      ZhaofengxiaoyuehuiText.show();
    }
    s.money = wrapSub(s.money, 500);
    s.love_fengxiao = wrapAdd(s.love_fengxiao, 5);
    s.power = wrapSub(s.power, 3);
    s.heart = wrapAdd(s.heart, 3);
    loc_.save();
  }
  index = 2;
}

void Shiwusuomain::setUnsigned(bool on) {
  for (Element* e : {&QianyueyirenButton, &ZhaofengxiaoButton, &FanhuiButton}) e->setActive(on);
}

void Shiwusuomain::setSigned(bool on) {
  for (Element* e : {&LianxishiButton, &ZhaofengxiaoyuehuiButton, &WaichuhuodongButton, &FanhuiButton})
    e->setActive(on);
}

void Shiwusuomain::hideMessage() {
  hideAll({&ShijianPanel, &YimengImage, &YimengtouImage, &FengxiaoImage, &FengxiaotouImage,
           &MeijingleText, &MeiqianleText, &QianyueyirenText, &QianyueshibaiText, &ZhaofengxiaoText,
           &LianxishiText, &Waichuhuodong1Text, &Waichuhuodong2Text, &Waichuhuodong3Text,
           &ZhaofengxiaoyuehuiText, &Zhaofengxiaoyuehui2Text, &BeiyuyueText});
}

}  // namespace cy
