#include "locations/town/hospital.hpp"

#include "screens/roster.hpp"

namespace cy {

Yiyuanmain::Yiyuanmain(Context& cx)
    : GanmaoButton(cx.ui.button("GanmaoButton")),
      FeiyanButton(cx.ui.button("FeiyanButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      MeishengbingText(cx.ui.get("MeishengbingText")),
      YimengImage(cx.ui.picture("YimengImage")),
      GanmaozhihaoText(cx.ui.get("GanmaozhihaoText")),
      FeiyanzhihaoText(cx.ui.get("FeiyanzhihaoText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      ganmao_{200, &PlayerState::ganmao, &GanmaozhihaoText},
      feiyan_{500, &PlayerState::feiyan, &FeiyanzhihaoText},
      loc_(cx, screen::kHospital) {}

void Yiyuanmain::opened() {
  loc_.open();
  GanmaoButton.onClick([this] { treat(ganmao_); });
  FeiyanButton.onClick([this] { treat(feiyan_); });
}

void Yiyuanmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    setMainButtons(true);
    hideAll({&ShijianPanel, &YimengImage, &MeiqianleText, &MeishengbingText, &GanmaozhihaoText,
             &FeiyanzhihaoText});
    index = 0;
  }
}

// The price is asked before the diagnosis: without the money the player never hears it.
void Yiyuanmain::treat(const Treatment& t) {
  PlayerState& s = loc_.st;
  setMainButtons(false);
  showAll({&ShijianPanel, &YimengImage});
  if (s.money < t.price) {
    MeiqianleText.show();
  } else if (s.*t.illness != 0) {
    s.*t.illness = 0;
    s.money = wrapSub(s.money, t.price);
    loc_.save();
    t.cured->show();
  } else {
    MeishengbingText.show();
  }
  index = 1;
}

void Yiyuanmain::setMainButtons(bool on) {
  for (Element* e : {&GanmaoButton, &FeiyanButton, &FanhuiButton}) e->setActive(on);
}

}  // namespace cy
