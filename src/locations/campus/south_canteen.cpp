#include "locations/campus/south_canteen.hpp"

#include "screens/roster.hpp"

namespace cy {

namespace {
constexpr int32_t kMealsPerTurn = 3;
}  // namespace

Nanshitangmain::Nanshitangmain(Context& cx)
    : YingyangkuaicanButton(cx.ui.button("YingyangkuaicanButton")),
      XuanzhuanxiaohuoguoButton(cx.ui.button("XuanzhuanxiaohuoguoButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      ChibaoleText(cx.ui.get("ChibaoleText")),
      YingyangkuaicanText(cx.ui.get("YingyangkuaicanText")),
      XuanzhuanxiaohuoguoText(cx.ui.get("XuanzhuanxiaohuoguoText")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      loc_(cx, screen::kSouthCanteen),
      meals_{{{&YingyangkuaicanButton, 100, &YingyangkuaicanText, 0, 0},
              {&XuanzhuanxiaohuoguoButton, 200, &XuanzhuanxiaohuoguoText, 1, 1}}} {}

void Nanshitangmain::opened() {
  loc_.open();
  for (const Meal& m : meals_) m.button->onClick([this, &m] { onMeal(m); });
}

void Nanshitangmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&YingyangkuaicanButton, &XuanzhuanxiaohuoguoButton, &FanhuiButton});
    hideAll({&ShijianPanel, &YimengImage, &MeiqianleText, &ChibaoleText, &YingyangkuaicanText,
             &XuanzhuanxiaohuoguoText});
    index = 0;
  }
}

void Nanshitangmain::onMeal(const Meal& m) {
  hideAll({&YingyangkuaicanButton, &XuanzhuanxiaohuoguoButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
  PlayerState& st = loc_.st;
  if (st.money < m.price) {
    MeiqianleText.show();
  } else if (st.food >= kMealsPerTurn) {
    ChibaoleText.show();
  } else {
    m.eaten->show();
    st.money = wrapSub(st.money, m.price);
    st.food = wrapAdd(st.food, 1);
    st.heart = wrapAdd(st.heart, 1);
    st.meili = wrapAdd(st.meili, m.meili);
    st.power = wrapAdd(st.power, m.power);
    loc_.save();
  }
  index = 1;
}

}  // namespace cy
