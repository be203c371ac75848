#include "locations/town/restaurant.hpp"

#include "screens/roster.hpp"

namespace cy {

Kcanguanmain::Kcanguanmain(Context& cx)
    : ErtongcanButton(cx.ui.button("ErtongcanButton")),
      DingshiButton(cx.ui.button("DingshiButton")),
      HaixiantaocanButton(cx.ui.button("HaixiantaocanButton")),
      ZhaolaobanButton(cx.ui.button("ZhaolaobanButton")),
      JianzhiButton(cx.ui.button("JianzhiButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      ErtongcanText(cx.ui.get("ErtongcanText")),
      DingshiText(cx.ui.get("DingshiText")),
      HaixiantaocanText(cx.ui.get("HaixiantaocanText")),
      Zhaolaoban1Text(cx.ui.get("Zhaolaoban1Text")),
      Zhaolaoban2Text(cx.ui.get("Zhaolaoban2Text")),
      Zhaolaoban3Text(cx.ui.get("Zhaolaoban3Text")),
      Jianzhi0Text(cx.ui.get("Jianzhi0Text")),
      Jianzhi1Text(cx.ui.get("Jianzhi1Text")),
      Jianzhi2Text(cx.ui.get("Jianzhi2Text")),
      Jianzhi3Text(cx.ui.get("Jianzhi3Text")),
      MeijingleText(cx.ui.get("MeijingleText")),
      ChibaoleText(cx.ui.get("ChibaoleText")),
      ertongcan_{50, true, -1, 0, 0, 0, &ErtongcanText},
      dingshi_{200, false, 1, 1, 0, 0, &DingshiText},
      haixiantaocan_{1000, false, 2, 2, 1, 1, &HaixiantaocanText},
      loc_(cx, screen::kRestaurant) {}

void Kcanguanmain::opened() {
  loc_.open();
  ErtongcanButton.onClick([this] { order(ertongcan_); });
  DingshiButton.onClick([this] { order(dingshi_); });
  HaixiantaocanButton.onClick([this] { order(haixiantaocan_); });
  ZhaolaobanButton.onClick([this] { onZhaolaoban(); });
  JianzhiButton.onClick([this] { onJianzhi(); });
}

void Kcanguanmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&ErtongcanButton, &DingshiButton, &HaixiantaocanButton, &ZhaolaobanButton,
             &JianzhiButton, &FanhuiButton});
    hideAll({&ShijianPanel, &YimengImage, &MeiqianleText, &ChibaoleText, &HaixiantaocanText,
             &DingshiText, &ErtongcanText, &MeijingleText, &Zhaolaoban1Text, &Zhaolaoban2Text,
             &Zhaolaoban3Text, &Jianzhi0Text, &Jianzhi1Text, &Jianzhi2Text, &Jianzhi3Text});
    index = 0;
  }
}

// Money first, then energy (only the tiring meal), then fullness.
void Kcanguanmain::order(const Meal& m) {
  PlayerState& s = loc_.st;
  begin();
  if (s.money < m.price) return finish(MeiqianleText);
  if (m.tiring && s.power <= 0) return finish(MeijingleText);
  if (s.food >= 3) return finish(ChibaoleText);
  s.money = wrapSub(s.money, m.price);
  s.food = wrapAdd(s.food, 1);
  s.power = wrapAdd(s.power, m.power);
  s.heart = wrapAdd(s.heart, m.heart);
  s.tech = wrapAdd(s.tech, m.tech);
  s.meili = wrapAdd(s.meili, m.meili);
  loc_.save();
  finish(*m.text);
}

void Kcanguanmain::onZhaolaoban() {
  PlayerState& s = loc_.st;
  begin();
  if (s.power <= 0) return finish(MeijingleText);
  if (s.food >= 3) return finish(Zhaolaoban3Text);
  if (s.tech < 50) return finish(Zhaolaoban2Text);
  s.tech = wrapAdd(s.tech, 1);
  s.food = wrapAdd(s.food, 2);
  s.power = wrapSub(s.power, 1);
  s.heart = wrapAdd(s.heart, 1);
  loc_.save();
  finish(Zhaolaoban1Text);
}

// Draws 0..9: 3-9 an ordinary shift, 1-2 a good one, 0 a bad one.
void Kcanguanmain::onJianzhi() {
  PlayerState& s = loc_.st;
  begin();
  if (s.power <= 1) return finish(MeijingleText);
  if (s.tech < 16) return finish(Jianzhi0Text);
  const int32_t r = loc_.draw(0, 9);
  Element* text = nullptr;
  if (r >= 3) {
    text = &Jianzhi1Text;
    s.money = wrapAdd(s.money, 200);
    s.heart = wrapSub(s.heart, 2);
  } else if (r >= 1) {
    text = &Jianzhi2Text;
    s.money = wrapAdd(s.money, 300);
    s.tech = wrapAdd(s.tech, 1);
  } else {
    text = &Jianzhi3Text;
    s.money = wrapAdd(s.money, 100);
    s.heart = wrapSub(s.heart, 2);
    s.tech = wrapSub(s.tech, 1);
  }
  s.power = wrapSub(s.power, 2);
  loc_.save();
  finish(*text);
}

void Kcanguanmain::begin() {
  hideAll({&ErtongcanButton, &DingshiButton, &HaixiantaocanButton, &ZhaolaobanButton,
           &JianzhiButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
}

void Kcanguanmain::finish(Element& text) {
  text.show();
  index = 1;
}

}  // namespace cy
