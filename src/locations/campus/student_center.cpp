#include "locations/campus/student_center.hpp"

#include "screens/roster.hpp"

namespace cy {

namespace {
constexpr int32_t kMinTech = 100;          // skill needed to join the union
constexpr int32_t kHelpsBeforeDinner = 4;  // the help after these earns an invitation

bool recruitmentTurn(int32_t time) { return time == 6 || time == 31 || time == 56 || time == 81; }
}  // namespace

Xueshengzhongxinmain::Xueshengzhongxinmain(Context& cx)
    : JiaruxueshenghuiButton(cx.ui.button("JiaruxueshenghuiButton")),
      XueshenghuiButton(cx.ui.button("XueshenghuiButton")),
      ShetuanjucanButton(cx.ui.button("ShetuanjucanButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      XuelingtouImage(cx.ui.picture("XuelingtouImage")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      JiaruxueshenghuiText(cx.ui.get("JiaruxueshenghuiText")),
      JiarushibaiText(cx.ui.get("JiarushibaiText")),
      XueshenghuiText(cx.ui.get("XueshenghuiText")),
      Xueshenghui2Text(cx.ui.get("Xueshenghui2Text")),
      XueshenghuiXuelingText(cx.ui.get("XueshenghuiXuelingText")),
      XueshenghuiXueling2Text(cx.ui.get("XueshenghuiXueling2Text")),
      ShetuanbangmangText(cx.ui.get("ShetuanbangmangText")),
      ShetuanjucanText(cx.ui.get("ShetuanjucanText")),
      XueshenghuinaxinText(cx.ui.get("XueshenghuinaxinText")),
      loc_(cx, screen::kStudentCenter) {}

void Xueshengzhongxinmain::opened() {
  loc_.open();
  loc_.st.shetuanbangmang = Loadshetuanbangmang();
  if (loc_.st.jiaruxueshenghui == 1) JiaruxueshenghuiButton.hide();
  JiaruxueshenghuiButton.onClick([this] { onJiaruxueshenghui(); });
  XueshenghuiButton.onClick([this] { onXueshenghui(); });
  ShetuanjucanButton.onClick([this] { onShetuanjucan(); });
}

// The per-frame reload leaves shetuanbangmang as it was read on opening.
void Xueshengzhongxinmain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    if (loc_.st.jiaruxueshenghui != 1) JiaruxueshenghuiButton.show();
    showAll({&XueshenghuiButton, &ShetuanjucanButton, &FanhuiButton});
    hideAll({&ShijianPanel, &YimengImage, &YimengtouImage, &XueshenghuinaxinText, &JiarushibaiText,
             &JiaruxueshenghuiText, &XuelingImage, &XuelingtouImage, &XueshenghuiText,
             &XueshenghuiXuelingText, &MeijingleText, &Xueshenghui2Text, &XueshenghuiXueling2Text,
             &ShetuanbangmangText, &ShetuanjucanText});
    index = 0;
  }
}

void Xueshengzhongxinmain::onJiaruxueshenghui() {
  beginMessage();
  showAll({&YimengImage, &YimengtouImage});
  PlayerState& st = loc_.st;
  if (!recruitmentTurn(st.time)) {
    XueshenghuinaxinText.show();
  } else if (st.tech < kMinTech) {
    JiarushibaiText.show();
  } else {
    st.jiaruxueshenghui = wrapAdd(st.jiaruxueshenghui, 1);
    st.love_xueling = wrapAdd(st.love_xueling, 10);
    save();
    JiaruxueshenghuiText.show();
  }
  index = 1;
}

// Six times in ten with Xueling, otherwise on the tasks; a member gains three times as much.
void Xueshengzhongxinmain::onXueshenghui() {
  beginMessage();
  PlayerState& st = loc_.st;
  if (st.power <= 0) {
    showAll({&MeijingleText, &YimengImage, &YimengtouImage});
    index = 1;
    return;
  }
  const bool member = st.jiaruxueshenghui != 0;
  const int32_t gain = member ? 3 : 1;
  if (loc_.draw(0, 9) <= 5) {
    (member ? XueshenghuiXueling2Text : XueshenghuiXuelingText).show();
    st.love_xueling = wrapAdd(st.love_xueling, gain);
    st.power = wrapSub(st.power, 1);
    save();
    showAll({&YimengImage, &XuelingImage, &XuelingtouImage});
  } else {
    (member ? Xueshenghui2Text : XueshenghuiText).show();
    st.tech = wrapAdd(st.tech, gain);
    st.power = wrapSub(st.power, 1);
    save();
    showAll({&YimengImage, &YimengtouImage});
  }
  index = 1;
}

// A help costs 2 energy but only 1 is asked for, so it may leave -1.
void Xueshengzhongxinmain::onShetuanjucan() {
  beginMessage();
  showAll({&YimengImage, &YimengtouImage});
  PlayerState& st = loc_.st;
  if (st.power <= 0) {
    MeijingleText.show();
  } else {
    if (st.shetuanbangmang < kHelpsBeforeDinner) {
      ShetuanbangmangText.show();
      st.shetuanbangmang = wrapAdd(st.shetuanbangmang, 1);
    } else {
      ShetuanjucanText.show();
      st.shetuanbangmang = 0;
      st.shetuanjucan = wrapAdd(st.shetuanjucan, 1);
    }
    st.tech = wrapAdd(st.tech, 1);
    st.power = wrapSub(st.power, 2);
    save();
  }
  index = 1;
}

void Xueshengzhongxinmain::beginMessage() {
  hideAll({&JiaruxueshenghuiButton, &XueshenghuiButton, &ShetuanjucanButton, &FanhuiButton});
  ShijianPanel.show();
}

void Xueshengzhongxinmain::save() {
  loc_.save();
  loc_.cx.store.write("shetuanbangmang", loc_.st.shetuanbangmang);
}

int32_t Xueshengzhongxinmain::Loadshetuanbangmang() {
  return readDefault(loc_.cx.store, "shetuanbangmang", 0);
}

}  // namespace cy
