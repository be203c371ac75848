#include "locations/campus/gym.hpp"

#include "screens/roster.hpp"

namespace cy {

namespace {
constexpr int32_t kEnergy = 2;  // every action costs this much energy
}  // namespace

Jianshenfangmain::Jianshenfangmain(Context& cx)
    : SuibianlianlianButton(cx.ui.button("SuibianlianlianButton")),
      SijiaofudaoButton(cx.ui.button("SijiaofudaoButton")),
      JianzhiButton(cx.ui.button("JianzhiButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      Suibianlianlian1Text(cx.ui.get("Suibianlianlian1Text")),
      Suibianlianlian2Text(cx.ui.get("Suibianlianlian2Text")),
      Suibianlianlian3Text(cx.ui.get("Suibianlianlian3Text")),
      Sijiaofudao1Text(cx.ui.get("Sijiaofudao1Text")),
      Sijiaofudao2Text(cx.ui.get("Sijiaofudao2Text")),
      Sijiaofudao3Text(cx.ui.get("Sijiaofudao3Text")),
      Jianzhi0Text(cx.ui.get("Jianzhi0Text")),
      Jianzhi1Text(cx.ui.get("Jianzhi1Text")),
      Jianzhi2Text(cx.ui.get("Jianzhi2Text")),
      Jianzhi3Text(cx.ui.get("Jianzhi3Text")),
      loc_(cx, screen::kGym),
      activities_{{
          {&SuibianlianlianButton, &PlayerState::money, 100, &MeiqianleText, 100,
           {{{&Suibianlianlian1Text, 1, -1, 0},
             {&Suibianlianlian2Text, 2, 1, 0},
             {&Suibianlianlian3Text, -1, -1, 0}}}},
          {&SijiaofudaoButton, &PlayerState::money, 500, &MeiqianleText, 500,
           {{{&Sijiaofudao1Text, 3, 1, 0}, {&Sijiaofudao2Text, 6, 2, 0}, {&Sijiaofudao3Text, 1, 0, 0}}}},
          {&JianzhiButton, &PlayerState::meili, 16, &Jianzhi0Text, 0,
           {{{&Jianzhi1Text, 0, -2, 200}, {&Jianzhi2Text, 1, 0, 300}, {&Jianzhi3Text, -1, -2, 100}}}},
      }} {}

void Jianshenfangmain::opened() {
  loc_.open();
  for (const Activity& a : activities_) a.button->onClick([this, &a] { onActivity(a); });
}

void Jianshenfangmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&SuibianlianlianButton, &SijiaofudaoButton, &JianzhiButton, &FanhuiButton});
    hideAll({&ShijianPanel, &YimengImage, &MeijingleText, &MeiqianleText, &Suibianlianlian1Text,
             &Suibianlianlian2Text, &Suibianlianlian3Text, &Sijiaofudao1Text, &Sijiaofudao2Text,
             &Sijiaofudao3Text, &Jianzhi0Text, &Jianzhi1Text, &Jianzhi2Text, &Jianzhi3Text});
    index = 0;
  }
}

void Jianshenfangmain::onActivity(const Activity& a) {
  hideAll({&SuibianlianlianButton, &SijiaofudaoButton, &JianzhiButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
  PlayerState& st = loc_.st;
  if (st.power < kEnergy) {
    MeijingleText.show();
  } else if (st.*a.tested < a.least) {
    a.refusal->show();
  } else {
    // Common band 3 to 9, good 1 and 2, bad 0.
    const int32_t r = loc_.draw(0, 9);
    const Outcome& o = a.bands[r >= 3 ? 0 : r >= 1 ? 1 : 2];
    o.message->show();
    st.meili = wrapAdd(st.meili, o.meili);
    st.heart = wrapAdd(st.heart, o.heart);
    st.money = wrapAdd(st.money, o.money);
    st.power = wrapSub(st.power, kEnergy);
    st.money = wrapSub(st.money, a.price);
    loc_.save();
  }
  index = 1;
}

}  // namespace cy
