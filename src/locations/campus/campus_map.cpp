#include "locations/campus/campus_map.hpp"

#include <algorithm>

#include "screens/roster.hpp"

namespace cy {

namespace {

constexpr int32_t kClassChoiceTurn = 3;

constexpr ExamBands kExams[] = {
    {12, 18, 25, 30},   {24, 36, 44, 50},    {37, 54, 62, 68},    {49, 72, 80, 86},
    {62, 90, 98, 104},  {74, 108, 116, 120}, {87, 126, 134, 140},
};

// What each grade does, from failed to excellent.
struct ExamResult {
  int32_t tech;
  int32_t meili;
  int32_t money;
  bool saved;
};
constexpr ExamResult kResults[] = {
    {0, -5, 0, true},
    {0, 0, 0, false},
    {5, 0, 200, true},
    {10, 0, 500, true},
};

int grade(const ExamBands& b, int32_t tech) {
  if (tech < b.passed) return 0;
  if (tech < b.good) return 1;
  if (tech < b.excellent) return 2;
  return 3;
}

}  // namespace

const ExamBands* examOn(int32_t time) {
  auto it = std::find_if(std::begin(kExams), std::end(kExams),
                         [time](const ExamBands& b) { return b.time == time; });
  return it == std::end(kExams) ? nullptr : it;
}

Sdaxuemain::Sdaxuemain(Context& cx)
    : Xuanban(cx.ui.get("Xuanban")),
      YibanButton(cx.ui.button("YibanButton")),
      Erbanbutton(cx.ui.button("Erbanbutton")),
      TiyuguanButton(cx.ui.button("TiyuguanButton")),
      NanshitangButton(cx.ui.button("NanshitangButton")),
      BeishitangButton(cx.ui.button("BeishitangButton")),
      JiaoxuelouButton(cx.ui.button("JiaoxuelouButton")),
      XueshengzhongxinButton(cx.ui.button("XueshengzhongxinButton")),
      fanhuiButton(cx.ui.button("fanhuiButton")),
      Shijianpanel(cx.ui.get("Shijianpanel")),
      Yibantishi(cx.ui.get("Yibantishi")),
      Erbantishi(cx.ui.get("Erbantishi")),
      ShijuanButton(cx.ui.button("ShijuanButton")),
      Shijian1_1(cx.ui.get("Shijian1_1")),
      Shijian1_2(cx.ui.get("Shijian1_2")),
      Shijian1_3(cx.ui.get("Shijian1_3")),
      Shijian1_4(cx.ui.get("Shijian1_4")),
      MenuNode(cx.ui.get("MenuNode")),
      loc_(cx, screen::kCampusMap) {}

void Sdaxuemain::opened() {
  loc_.open();
  PlayerState& st = loc_.st;
  if (st.time == kClassChoiceTurn && st.kaixueshijian1 == 0) {
    setPlaces(false);
    Xuanban.show();
  }
  YibanButton.onClick([this] { chooseClass(1, Yibantishi); });
  Erbanbutton.onClick([this] { chooseClass(2, Erbantishi); });
  if (examOn(st.time) && st.shijian1 == 0) {
    ShijuanButton.show();
    setPlaces(false);
    st.shijian1 = 1;
    loc_.save();
  }
  ShijuanButton.onClick([this] { onShijuan(); });
}

void Sdaxuemain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    setPlaces(true);
    hideAll({&Shijianpanel, &Erbantishi, &Yibantishi, &Shijian1_1, &Shijian1_2, &Shijian1_3,
             &Shijian1_4, &ShijuanButton});
    index = 0;
  }
}

// Closes the class message on turn 3 (the class choice does not use index).
void Sdaxuemain::lateUpdate() {
  if (loc_.st.time == kClassChoiceTurn && loc_.pressed() && loc_.st.kaixueshijian1 >= 1) {
    setPlaces(true);
    hideAll({&Shijianpanel, &Erbantishi, &Yibantishi});
  }
}

void Sdaxuemain::setPlaces(bool on) {
  for (Element* e : {&TiyuguanButton, &NanshitangButton, &BeishitangButton, &JiaoxuelouButton,
                     &XueshengzhongxinButton, &fanhuiButton, &MenuNode})
    e->setActive(on);
}

void Sdaxuemain::chooseClass(int32_t cls, Element& message) {
  Xuanban.hide();
  showAll({&Shijianpanel, &message});
  loc_.st.kaixueshijian1 = cls;
  loc_.save();
}

// The exam can be sat once: its button goes with the paper.
void Sdaxuemain::onShijuan() {
  ShijuanButton.hide();
  Shijianpanel.show();
  PlayerState& st = loc_.st;
  if (const ExamBands* bands = examOn(st.time)) {
    const int g = grade(*bands, st.tech);
    Element* shown[] = {&Shijian1_1, &Shijian1_2, &Shijian1_3, &Shijian1_4};
    shown[g]->show();
    const ExamResult& r = kResults[g];
    st.tech = wrapAdd(st.tech, r.tech);
    st.meili = wrapAdd(st.meili, r.meili);
    st.money = wrapAdd(st.money, r.money);
    if (r.saved) loc_.save();
  }
  index = 1;
}

}  // namespace cy
