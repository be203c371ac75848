#include "locations/campus/teaching.hpp"

#include "screens/roster.hpp"

namespace cy {

namespace {
constexpr int32_t kMajorCoursesFrom = 28;  // the turn major courses begin
}  // namespace

Jiaoxueloumain::Jiaoxueloumain(Context& cx)
    : FanhuiButton(cx.ui.button("FanhuiButton")),
      JichukeButton(cx.ui.button("JichukeButton")),
      ZhuanyekeButton(cx.ui.button("ZhuanyekeButton")),
      SuibianzouzouButton(cx.ui.button("SuibianzouzouButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      MeijingleText(cx.ui.get("MeijingleText")),
      YimengImage(cx.ui.picture("YimengImage")),
      Jichuke1Text(cx.ui.get("Jichuke1Text")),
      Jichuke2Text(cx.ui.get("Jichuke2Text")),
      Jichuke3Text(cx.ui.get("Jichuke3Text")),
      Zhuanyeke0Text(cx.ui.get("Zhuanyeke0Text")),
      Zhuanyeke1Text(cx.ui.get("Zhuanyeke1Text")),
      Zhuanyeke2Text(cx.ui.get("Zhuanyeke2Text")),
      Zhuanyeke3Text(cx.ui.get("Zhuanyeke3Text")),
      Suibianzouzou1Text(cx.ui.get("Suibianzouzou1Text")),
      Suibianzouzou2Text(cx.ui.get("Suibianzouzou2Text")),
      Suibianzouzou3Text(cx.ui.get("Suibianzouzou3Text")),
      loc_(cx, screen::kTeaching),
      activities_{{
          {&JichukeButton, false, {{{&Jichuke1Text, 1, -2}, {&Jichuke2Text, 2, 1}, {&Jichuke3Text, -1, -2}}}},
          {&ZhuanyekeButton, true, {{{&Zhuanyeke1Text, 2, -2}, {&Zhuanyeke2Text, 3, 1}, {&Zhuanyeke3Text, -1, -2}}}},
          {&SuibianzouzouButton, false,
           {{{&Suibianzouzou1Text, 0, 1}, {&Suibianzouzou2Text, 0, 2}, {&Suibianzouzou3Text, 0, -1}}}},
      }} {}

void Jiaoxueloumain::opened() {
  loc_.open();
  for (const Activity& a : activities_) a.button->onClick([this, &a] { onActivity(a); });
}

void Jiaoxueloumain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&JichukeButton, &ZhuanyekeButton, &FanhuiButton, &SuibianzouzouButton});
    hideAll({&YimengImage, &ShijianPanel, &MeijingleText, &Jichuke1Text, &Jichuke2Text,
             &Jichuke3Text, &Zhuanyeke0Text, &Zhuanyeke1Text, &Zhuanyeke2Text, &Zhuanyeke3Text,
             &Suibianzouzou1Text, &Suibianzouzou2Text, &Suibianzouzou3Text});
    index = 0;
  }
}

void Jiaoxueloumain::onActivity(const Activity& a) {
  hideAll({&JichukeButton, &ZhuanyekeButton, &FanhuiButton, &SuibianzouzouButton});
  showAll({&YimengImage, &ShijianPanel});
  PlayerState& st = loc_.st;
  if (a.majorCourse && st.time < kMajorCoursesFrom) {
    Zhuanyeke0Text.show();
  } else if (st.power <= 0) {
    MeijingleText.show();
  } else {
    // Common band 3 to 9, good 1 and 2, bad 0.
    const int32_t r = loc_.draw(0, 9);
    const Outcome& o = a.bands[r >= 3 ? 0 : r >= 1 ? 1 : 2];
    o.message->show();
    st.tech = wrapAdd(st.tech, o.tech);
    st.heart = wrapAdd(st.heart, o.heart);
    st.power = wrapSub(st.power, 1);
    loc_.save();
  }
  index = 1;
}

}  // namespace cy
