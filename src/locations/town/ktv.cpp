#include "locations/town/ktv.hpp"

#include <string>

#include "screens/roster.hpp"

namespace cy {

TangtangKTVmain::TangtangKTVmain(Context& cx)
    : YimengImage(cx.ui.picture("YimengImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      XuelingtouImage(cx.ui.picture("XuelingtouImage")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      FengxiaotouImage(cx.ui.picture("FengxiaotouImage")),
      QinyiImage(cx.ui.picture("QinyiImage")),
      QinyitouImage(cx.ui.picture("QinyitouImage")),
      QinyuImage(cx.ui.picture("QinyuImage")),
      QinyutouImage(cx.ui.picture("QinyutouImage")),
      YaoqingxiangxiText(cx.ui.text("YaoqingxiangxiText")),
      YaoqingButton(cx.ui.button("YaoqingButton")),
      PhoneButton(cx.ui.button("PhoneButton")),
      ZijichangButton(cx.ui.button("ZijichangButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      RenyuanchaText(cx.ui.get("RenyuanchaText")),
      ZijichangText(cx.ui.get("ZijichangText")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      Yaoqing1Text(cx.ui.get("Yaoqing1Text")),
      guests_{{&PlayerState::love_fengxiao, "枫晓 ", &FengxiaoImage},
              {&PlayerState::love_xueling, "雪凌 ", &XuelingImage},
              {&PlayerState::love_qinyi, "秦依 ", &QinyiImage},
              {&PlayerState::love_qinyu, "秦宇", &QinyuImage}},
      loc_(cx, screen::kKtv) {}

void TangtangKTVmain::opened() {
  loc_.open();
  YaoqingButton.onClick([this] { onYaoqing(); });
  ZijichangButton.onClick([this] { onZijichang(); });
}

void TangtangKTVmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    hideAll({&ShijianPanel, &YimengImage, &YimengtouImage, &FengxiaoImage, &FengxiaotouImage,
             &XuelingImage, &XuelingtouImage, &QinyiImage, &QinyitouImage, &QinyuImage,
             &QinyutouImage});
    setMainButtons(true);
    hideAll({&Yaoqing1Text, &MeiqianleText, &RenyuanchaText, &MeijingleText, &ZijichangText});
    index = 0;
  }
}

// Refusals in order money, nobody close enough, energy. Everyone at 5 or more comes along.
void TangtangKTVmain::onYaoqing() {
  PlayerState& s = loc_.st;
  setMainButtons(false);
  showAll({&ShijianPanel, &YimengImage});
  bool anyone = false;
  for (const Guest& g : guests_) anyone = anyone || s.*g.love > 4;
  if (s.money < 500) return refuse(MeiqianleText);
  if (!anyone) return refuse(RenyuanchaText);
  if (s.power <= 1) return refuse(MeijingleText);
  std::string text = "你邀请了";
  for (const Guest& g : guests_) {
    if (s.*g.love < 5) continue;
    text += g.name;
    s.*g.love = wrapAdd(s.*g.love, 1);
    g.full->show();
  }
  text += "你们玩得很开心";
  YaoqingxiangxiText.setText(text);
  Yaoqing1Text.show();
  s.money = wrapSub(s.money, 500);
  s.power = wrapSub(s.power, 2);
  s.heart = wrapAdd(s.heart, 3);
  loc_.save();
  index = 1;
}

void TangtangKTVmain::onZijichang() {
  PlayerState& s = loc_.st;
  setMainButtons(false);
  showAll({&ShijianPanel, &YimengImage, &YimengtouImage});
  if (s.money < 100) {
    MeiqianleText.show();
  } else if (s.power <= 0) {
    MeijingleText.show();
  } else {
    s.money = wrapSub(s.money, 100);
    s.power = wrapSub(s.power, 1);
    s.meili = wrapAdd(s.meili, 1);
    s.heart = wrapSub(s.heart, 1);
    loc_.save();
    ZijichangText.show();
  }
  index = 1;
}

void TangtangKTVmain::refuse(Element& text) {
  showAll({&text, &YimengtouImage});
  index = 1;
}

void TangtangKTVmain::setMainButtons(bool on) {
  for (Element* e : {&YaoqingButton, &ZijichangButton, &FanhuiButton, &PhoneButton})
    e->setActive(on);
}

}  // namespace cy
