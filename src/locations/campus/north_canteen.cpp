#include "locations/campus/north_canteen.hpp"

#include "screens/roster.hpp"

namespace cy {

namespace {
constexpr int32_t kDinnerPrice = 200;
constexpr int32_t kMinSkill = 15;  // tech and meili the job asks for
}  // namespace

Beishitangmain::Beishitangmain(Context& cx)
    : ShetuanjucanButton(cx.ui.button("ShetuanjucanButton")),
      JianzhiButton(cx.ui.button("JianzhiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      MeijingleText(cx.ui.get("MeijingleText")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      MeiyouyaoqingText(cx.ui.get("MeiyouyaoqingText")),
      JieshouyaoqingText(cx.ui.get("JieshouyaoqingText")),
      YimengImage(cx.ui.picture("YimengImage")),
      JianzhibudabiaoText(cx.ui.get("JianzhibudabiaoText")),
      JianzhibucuoText(cx.ui.get("JianzhibucuoText")),
      JianzhiyibanText(cx.ui.get("JianzhiyibanText")),
      JianzhihenhaoText(cx.ui.get("JianzhihenhaoText")),
      loc_(cx, screen::kNorthCanteen) {}

void Beishitangmain::opened() {
  loc_.open();
  ShetuanjucanButton.onClick([this] { onShetuanjucan(); });
  JianzhiButton.onClick([this] { onJianzhi(); });
}

void Beishitangmain::update() {
  loc_.refresh();
  if (index && loc_.pressed()) {
    showAll({&FanhuiButton, &ShetuanjucanButton, &JianzhiButton});
    hideAll({&YimengImage, &ShijianPanel, &JieshouyaoqingText, &MeijingleText, &MeiqianleText,
             &MeiyouyaoqingText, &JianzhibudabiaoText, &JianzhibucuoText, &JianzhihenhaoText,
             &JianzhiyibanText});
    index = false;
  }
}

void Beishitangmain::begin() {
  hideAll({&ShetuanjucanButton, &JianzhiButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
}

void Beishitangmain::onShetuanjucan() {
  begin();
  PlayerState& st = loc_.st;
  if (st.power <= 1) {
    MeijingleText.show();
  } else if (st.money < kDinnerPrice) {
    MeiqianleText.show();
  } else if (st.shetuanjucan == 0) {
    MeiyouyaoqingText.show();
  } else {
    JieshouyaoqingText.show();
    st.money = wrapSub(st.money, kDinnerPrice);
    st.power = wrapSub(st.power, 2);
    st.food = wrapAdd(st.food, 2);
    st.tech = wrapAdd(st.tech, 5);
    st.meili = wrapAdd(st.meili, 5);
    st.shetuanjucan = wrapSub(st.shetuanjucan, 1);
    loc_.save();
  }
  index = true;
}

void Beishitangmain::onJianzhi() {
  begin();
  PlayerState& st = loc_.st;
  if (st.power < 2) {
    MeijingleText.show();
  } else if (st.tech < kMinSkill || st.meili < kMinSkill) {
    JianzhibudabiaoText.show();
  } else {
    // A shift: mostly fine, sometimes very good (1, 2), now and then poor (0).
    struct Shift {
      Element* message;
      int32_t money, heart, tech, meili;
    };
    const Shift shifts[] = {
        {&JianzhiyibanText, 200, -2, -1, -1},
        {&JianzhihenhaoText, 500, 0, 1, 1},
        {&JianzhibucuoText, 300, -2, 0, 0},
    };
    const int32_t r = loc_.draw(0, 9);
    const Shift& s = shifts[r == 0 ? 0 : r <= 2 ? 1 : 2];
    s.message->show();
    st.money = wrapAdd(st.money, s.money);
    st.heart = wrapAdd(st.heart, s.heart);
    st.tech = wrapAdd(st.tech, s.tech);
    st.meili = wrapAdd(st.meili, s.meili);
    st.power = wrapSub(st.power, 2);
    loc_.save();
  }
  index = true;
}

}  // namespace cy
