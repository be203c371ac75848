#include "locations/campus/training.hpp"

#include "screens/roster.hpp"

namespace cy {

Peixunjigoumain::Peixunjigoumain(Context& cx)
    : ZixiButton(cx.ui.button("ZixiButton")),
      MingshifudaoButton(cx.ui.button("MingshifudaoButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      Zixi1Text(cx.ui.get("Zixi1Text")),
      Zixi2Text(cx.ui.get("Zixi2Text")),
      Zixi3Text(cx.ui.get("Zixi3Text")),
      Mingshifudao1Text(cx.ui.get("Mingshifudao1Text")),
      Mingshifudao2Text(cx.ui.get("Mingshifudao2Text")),
      Mingshifudao3Text(cx.ui.get("Mingshifudao3Text")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      loc_(cx, screen::kTraining),
      activities_{{
          {&ZixiButton, 2, 0, {{{&Zixi1Text, 1, -2}, {&Zixi2Text, 2, 1}, {&Zixi3Text, -1, -2}}}},
          {&MingshifudaoButton, 1, 200,
           {{{&Mingshifudao1Text, 2, -1}, {&Mingshifudao2Text, 4, 1}, {&Mingshifudao3Text, 0, -2}}}},
      }} {}

void Peixunjigoumain::opened() {
  loc_.open();
  for (const Activity& a : activities_) a.button->onClick([this, &a] { onActivity(a); });
}

void Peixunjigoumain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&ZixiButton, &MingshifudaoButton, &FanhuiButton});
    hideAll({&ShijianPanel, &YimengImage, &MeijingleText, &MeiqianleText, &Zixi1Text, &Zixi2Text,
             &Zixi3Text, &Mingshifudao1Text, &Mingshifudao2Text, &Mingshifudao3Text});
    index = 0;
  }
}

void Peixunjigoumain::onActivity(const Activity& a) {
  hideAll({&ZixiButton, &MingshifudaoButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
  PlayerState& st = loc_.st;
  if (st.power < a.power) {
    MeijingleText.show();
  } else if (a.price > 0 && st.money < a.price) {
    MeiqianleText.show();
  } else {
    // Common band 3 to 9, good 1 and 2, bad 0.
    const int32_t r = loc_.draw(0, 9);
    const Outcome& o = a.bands[r >= 3 ? 0 : r >= 1 ? 1 : 2];
    o.message->show();
    st.tech = wrapAdd(st.tech, o.tech);
    st.heart = wrapAdd(st.heart, o.heart);
    st.power = wrapSub(st.power, a.power);
    st.money = wrapSub(st.money, a.price);
    loc_.save();
  }
  index = 1;
}

}  // namespace cy
