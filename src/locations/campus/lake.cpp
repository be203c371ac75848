#include "locations/campus/lake.hpp"

#include "screens/roster.hpp"

namespace cy {

Qingyanghumain::Qingyanghumain(Context& cx)
    : SanbuButton(cx.ui.button("SanbuButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      Sanbu1Text(cx.ui.get("Sanbu1Text")),
      Sanbu2Text(cx.ui.get("Sanbu2Text")),
      Sanbu3Text(cx.ui.get("Sanbu3Text")),
      Sanbu4Text(cx.ui.get("Sanbu4Text")),
      Sanbu5Text(cx.ui.get("Sanbu5Text")),
      MeijingleText(cx.ui.get("MeijingleText")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      QinyiImage(cx.ui.picture("QinyiImage")),
      QinyuImage(cx.ui.picture("QinyuImage")),
      loc_(cx, screen::kLake),
      walks_{{
          {0, &FengxiaoImage, &Sanbu2Text, &PlayerState::love_fengxiao},
          {3, &QinyiImage, &Sanbu4Text, &PlayerState::love_qinyi},
          {5, &XuelingImage, &Sanbu3Text, &PlayerState::love_xueling},
          {6, nullptr, &Sanbu1Text, &PlayerState::heart},
          {9, &QinyuImage, &Sanbu5Text, &PlayerState::love_qinyu},
          {19, nullptr, &Sanbu1Text, &PlayerState::heart},
      }} {}

void Qingyanghumain::opened() {
  loc_.open();
  SanbuButton.onClick([this] { onSanbu(); });
}

void Qingyanghumain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&SanbuButton, &FanhuiButton});
    hideAll({&ShijianPanel, &YimengImage, &MeijingleText, &Sanbu1Text, &Sanbu2Text, &Sanbu3Text,
             &Sanbu4Text, &Sanbu5Text, &FengxiaoImage, &QinyiImage, &XuelingImage, &QinyuImage});
    index = 0;
  }
}

void Qingyanghumain::onSanbu() {
  hideAll({&SanbuButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
  PlayerState& st = loc_.st;
  if (st.power <= 0) {
    MeijingleText.show();
  } else {
    const int32_t r = loc_.draw(0, 19);
    const Walk* w = walks_.data();
    while (r > w->last) ++w;
    if (w->picture) w->picture->show();
    w->message->show();
    st.*w->raised = wrapAdd(st.*w->raised, 1);
    st.power = wrapSub(st.power, 1);
    loc_.save();
  }
  index = 1;
}

}  // namespace cy
