#include "locations/town/mall.hpp"

#include "screens/roster.hpp"

namespace cy {

Tshangchengmain::Tshangchengmain(Context& cx)
    : QigehetaoButton(cx.ui.button("QigehetaoButton")),
      XiangshuiButton(cx.ui.button("XiangshuiButton")),
      XianhuaButton(cx.ui.button("XianhuaButton")),
      SuibianguangguangButton(cx.ui.button("SuibianguangguangButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      QinyiImage(cx.ui.picture("QinyiImage")),
      QinyuImage(cx.ui.picture("QinyuImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      FengxiaoTouImage(cx.ui.picture("FengxiaoTouImage")),
      XuelingtouImage(cx.ui.picture("XuelingtouImage")),
      QinyitouImage(cx.ui.picture("QinyitouImage")),
      PeiButton(cx.ui.button("PeiButton")),
      BupeiButton(cx.ui.button("BupeiButton")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      Suibianguangguang1(cx.ui.get("Suibianguangguang1")),
      Suibianguangguang2(cx.ui.get("Suibianguangguang2")),
      Suibianguangguang3(cx.ui.get("Suibianguangguang3")),
      Suibianguangguang4(cx.ui.get("Suibianguangguang4")),
      QigehetouText(cx.ui.get("QigehetouText")),
      XiangshuiText(cx.ui.get("XiangshuiText")),
      XianhuaText(cx.ui.get("XianhuaText")),
      Fengxiao_TshangchengText(cx.ui.get("Fengxiao_TshangchengText")),
      Xueling_TshangchengText(cx.ui.get("Xueling_TshangchengText")),
      Qinyi_TshangchengText(cx.ui.get("Qinyi_TshangchengText")),
      ZuozheImage(cx.ui.picture("ZuozheImage")),
      ZuozhetouImage(cx.ui.picture("ZuozhetouImage")),
      ZuozheText(cx.ui.get("ZuozheText")),
      qigehetao_{&PlayerState::tech, 3, true, &QigehetouText},
      xiangshui_{&PlayerState::meili, 3, true, &XiangshuiText},
      xianhua_{&PlayerState::xianhua, 1, false, &XianhuaText},
      heroines_{{&PlayerState::love_fengxiao, &FengxiaoImage, &FengxiaoTouImage, &Suibianguangguang1,
                 &Fengxiao_TshangchengText},
                {&PlayerState::love_xueling, &XuelingImage, &XuelingtouImage, &Suibianguangguang2,
                 &Xueling_TshangchengText},
                {&PlayerState::love_qinyi, &QinyiImage, &QinyitouImage, &Suibianguangguang3,
                 &Qinyi_TshangchengText}},
      loc_(cx, screen::kMall) {}

void Tshangchengmain::opened() {
  loc_.open();
  QigehetaoButton.onClick([this] { buy(qigehetao_); });
  XiangshuiButton.onClick([this] { buy(xiangshui_); });
  XianhuaButton.onClick([this] { buy(xianhua_); });
  SuibianguangguangButton.onClick([this] { onSuibianguangguang(); });
  PeiButton.onClick([this] { onPei(); });
  BupeiButton.onClick([this] { onBupei(); });
}

void Tshangchengmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    setMainButtons(true);
    hideAll({&ShijianPanel, &YimengImage, &YimengtouImage, &MeiqianleText, &MeijingleText,
             &QigehetouText, &XiangshuiText, &XianhuaText, &Suibianguangguang4,
             &Fengxiao_TshangchengText, &Xueling_TshangchengText, &Qinyi_TshangchengText,
             &ZuozheImage, &ZuozheText, &ZuozhetouImage});
    hideHeroines();
    index = 0;
  }
}

// Money first; the walnut drink and perfume need and cost energy once a company exists.
void Tshangchengmain::buy(const Good& g) {
  PlayerState& s = loc_.st;
  setMainButtons(false);
  showAll({&ShijianPanel, &YimengImage, &YimengtouImage});
  const bool tiring = g.tiring && s.kaigongsi >= 1;
  if (s.money < 500) {
    MeiqianleText.show();
  } else if (tiring && s.power <= 0) {
    MeijingleText.show();
  } else {
    if (tiring) s.power = wrapSub(s.power, 1);
    g.text->show();
    s.money = wrapSub(s.money, 500);
    s.*g.field = wrapAdd(s.*g.field, g.gain);
    loc_.save();
  }
  index = 1;
}

// Draws 0..9: 0 Fengxiao, 1-2 Xueling, 3-6 a stroll alone, 7-9 Qinyi.
void Tshangchengmain::onSuibianguangguang() {
  PlayerState& s = loc_.st;
  setMainButtons(false);
  ShijianPanel.show();
  if (s.power <= 0) {
    showAll({&MeijingleText, &YimengImage, &YimengtouImage});
    index = 1;
    return;
  }
  const int32_t r = loc_.draw(0, 9);
  if (r == 0) return meet(1);
  if (r <= 2) return meet(2);
  if (r >= 7) return meet(3);
  showAll({&Suibianguangguang4, &YimengImage, &YimengtouImage});
  s.power = wrapSub(s.power, 1);
  s.heart = wrapAdd(s.heart, 1);
  loc_.save();
  index = 1;
}

// A meeting changes nothing yet: the choice waits for PeiButton or BupeiButton.
void Tshangchengmain::meet(int32_t who) {
  const Heroine& h = heroines_[who - 1];
  showAll({&PeiButton, &BupeiButton, h.full, h.head, h.meeting});
  ouyu = who;
}

void Tshangchengmain::onPei() {
  PlayerState& s = loc_.st;
  hideMeeting();
  if (s.money < 200) {
    MeiqianleText.show();
    hideHeroines();
    showAll({&YimengImage, &YimengtouImage});
  } else if (ouyu >= 1 && ouyu <= 3) {
    const Heroine& h = heroines_[ouyu - 1];
    showAll({&YimengImage, h.shopping});
    s.money = wrapSub(s.money, 200);
    s.*h.love = wrapAdd(s.*h.love, 2);
    s.power = wrapSub(s.power, 1);
    loc_.save();
    ouyu = 0;
  }
  index = 1;
}

// Leaving her be: the author turns up instead.
void Tshangchengmain::onBupei() {
  PlayerState& s = loc_.st;
  hideMeeting();
  hideHeroines();
  showAll({&ZuozheImage, &ZuozheText, &ZuozhetouImage});
  s.power = wrapSub(s.power, 1);
  loc_.save();
  index = 1;
}

void Tshangchengmain::setMainButtons(bool on) {
  for (Element* e : {&QigehetaoButton, &XiangshuiButton, &XianhuaButton, &SuibianguangguangButton,
                     &FanhuiButton})
    e->setActive(on);
}

void Tshangchengmain::hideMeeting() {
  hideAll({&PeiButton, &BupeiButton, &Suibianguangguang1, &Suibianguangguang2, &Suibianguangguang3});
}

void Tshangchengmain::hideHeroines() {
  for (const Heroine& h : heroines_) hideAll({h.full, h.head});
}

}  // namespace cy
