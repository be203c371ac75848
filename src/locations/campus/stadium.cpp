#include "locations/campus/stadium.hpp"

#include "screens/roster.hpp"

namespace cy {

Tiyuguanmain::Tiyuguanmain(Context& cx)
    : JianshenButton(cx.ui.button("JianshenButton")),
      YouyongButton(cx.ui.button("YouyongButton")),
      SuibianzouzouButton(cx.ui.button("SuibianzouzouButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      JianshenText(cx.ui.get("JianshenText")),
      YouyongText(cx.ui.get("YouyongText")),
      SuibianzouzouText(cx.ui.get("SuibianzouzouText")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      loc_(cx, screen::kStadium),
      activities_{{
          {&JianshenButton, 0, &JianshenText, -1, 1},
          {&YouyongButton, 100, &YouyongText, 1, 1},
          {&SuibianzouzouButton, 0, &SuibianzouzouText, 1, 0},
      }} {}

void Tiyuguanmain::opened() {
  loc_.open();
  for (const Activity& a : activities_) a.button->onClick([this, &a] { onActivity(a); });
}

void Tiyuguanmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&JianshenButton, &YouyongButton, &SuibianzouzouButton, &FanhuiButton});
    hideAll({&ShijianPanel, &YimengImage, &MeijingleText, &JianshenText, &YouyongText,
             &MeiqianleText, &SuibianzouzouText});
    index = 0;
  }
}

void Tiyuguanmain::onActivity(const Activity& a) {
  hideAll({&JianshenButton, &YouyongButton, &SuibianzouzouButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
  PlayerState& st = loc_.st;
  if (st.power <= 0) {
    MeijingleText.show();
  } else if (a.price > 0 && st.money < a.price) {
    MeiqianleText.show();
  } else {
    a.message->show();
    st.power = wrapSub(st.power, 1);
    st.heart = wrapAdd(st.heart, a.heart);
    st.meili = wrapAdd(st.meili, a.meili);
    st.money = wrapSub(st.money, a.price);
    loc_.save();
  }
  index = 1;
}

}  // namespace cy
