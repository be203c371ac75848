#include "locations/town/town_map.hpp"

#include <algorithm>

#include "screens/roster.hpp"

namespace cy {

bool campusClosed(int32_t time) {
  static constexpr int32_t kClosed[] = {0,  1,  2,  5,  13, 14, 15, 25, 26, 27, 30, 38, 39, 40,
                                        50, 51, 52, 55, 63, 64, 65, 75, 76, 77, 80, 88, 89, 90};
  return std::find(std::begin(kClosed), std::end(kClosed), time) != std::end(kClosed);
}

Mapmain::Mapmain(Context& cx)
    : YiyuanButton(cx.ui.button("YiyuanButton")),
      QingyanghuButton(cx.ui.button("QingyanghuButton")),
      DaDyingyuanButton(cx.ui.button("DaDyingyuanButton")),
      HuijiaButton(cx.ui.button("HuijiaButton")),
      FXyinhangButton(cx.ui.button("FXyinhangButton")),
      TangtangKTVButton(cx.ui.button("TangtangKTVButton")),
      SdaxueButton(cx.ui.button("SdaxueButton")),
      TshangchengButton(cx.ui.button("TshangchengButton")),
      ChuangyezhongxinButton(cx.ui.button("ChuangyezhongxinButton")),
      ShiwusuoButton(cx.ui.button("ShiwusuoButton")),
      FulicaipiaoButton(cx.ui.button("FulicaipiaoButton")),
      YouleyuanButton(cx.ui.button("YouleyuanButton")),
      JianshenfangButton(cx.ui.button("JianshenfangButton")),
      PeixunzhongxinButton(cx.ui.button("PeixunzhongxinButton")),
      KcanguanButton(cx.ui.button("KcanguanButton")),
      MenuNode(cx.ui.get("MenuNode")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      MeikaixueText(cx.ui.get("MeikaixueText")),
      loc_(cx, screen::kTownMap) {}

void Mapmain::opened() {
  loc_.open();
  SdaxueButton.onClick([this] { onCampus(); });
}

void Mapmain::update() { loc_.refresh(); }

void Mapmain::lateUpdate() {
  if (index != 0 && loc_.pressed()) {
    setMapControls(true);
    hideAll({&ShijianPanel, &MeikaixueText});
    index = 0;
  }
}

void Mapmain::setMapControls(bool on) {
  for (Element* e : {&YiyuanButton, &QingyanghuButton, &DaDyingyuanButton, &HuijiaButton,
                     &FXyinhangButton, &TangtangKTVButton, &SdaxueButton, &TshangchengButton,
                     &ChuangyezhongxinButton, &ShiwusuoButton, &FulicaipiaoButton, &YouleyuanButton,
                     &JianshenfangButton, &PeixunzhongxinButton, &KcanguanButton, &MenuNode})
    e->setActive(on);
}

void Mapmain::onCampus() {
  if (campusClosed(loc_.st.time)) {
    setMapControls(false);
    showAll({&ShijianPanel, &MeikaixueText});
    index = wrapAdd(index, 1);
  } else {
    loc_.cx.frame.openScreen(screen::kCampusMap);
  }
}

}  // namespace cy
