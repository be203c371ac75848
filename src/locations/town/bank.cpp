#include "locations/town/bank.hpp"

#include "platform/text.hpp"
#include "screens/roster.hpp"

namespace cy {

FXyinhangmain::FXyinhangmain(Context& cx)
    : LingqubuzhuButton(cx.ui.button("LingqubuzhuButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      CunqianButton(cx.ui.button("CunqianButton")),
      QuqianButton(cx.ui.button("QuqianButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      Note2Text(cx.ui.text("Note2Text")),
      YimengImage(cx.ui.picture("YimengImage")),
      Buzhu1Text(cx.ui.get("Buzhu1Text")),
      Buzhu2Text(cx.ui.get("Buzhu2Text")),
      Buzhu3Text(cx.ui.get("Buzhu3Text")),
      Cunkuan1Text(cx.ui.get("Cunkuan1Text")),
      Quqian1Text(cx.ui.get("Quqian1Text")),
      QianbugouText(cx.ui.get("QianbugouText")),
      Cunkuanjine(cx.ui.input("Cunkuanjine")),
      QuanbucunruButton(cx.ui.button("QuanbucunruButton")),
      Queding1Button(cx.ui.button("Queding1Button")),
      Qukuanjine(cx.ui.input("Qukuanjine")),
      QuanbuquchuButton(cx.ui.button("QuanbuquchuButton")),
      Queding2Button(cx.ui.button("Queding2Button")),
      loc_(cx, screen::kBank) {}

void FXyinhangmain::opened() {
  loc_.open();
  LingqubuzhuButton.onClick([this] { onLingqubuzhu(); });
  CunqianButton.onClick([this] { onCunqian(); });
  QuqianButton.onClick([this] { onQuqian(); });
  Cunkuanjine.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  Cunkuanjine.onEditEnded([this](const std::string& v) { EndValue1(v); });
  Qukuanjine.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  Qukuanjine.onEditEnded([this](const std::string& v) { EndValue2(v); });
  Queding1Button.onClick([this] { onQueding1(); });
  Queding2Button.onClick([this] { onQueding2(); });
  QuanbucunruButton.onClick([this] { onQuanbucunru(); });
  QuanbuquchuButton.onClick([this] { onQuanbuquchu(); });
}

void FXyinhangmain::update() {
  loc_.refresh();
  Note2Text.setText("你的存款：" + decimal(loc_.st.cunkuan) + "元");
  if (index == 1 && loc_.pressed()) {
    setMainButtons(true);
    hideAll({&ShijianPanel, &YimengImage, &Buzhu1Text, &Buzhu2Text, &Buzhu3Text, &Cunkuan1Text,
             &QianbugouText, &Quqian1Text});
    index = 0;
  }
}

void FXyinhangmain::ChangedValue(const std::string& value) {
  valueText = value;
  loc_.cx.log.line("输入了" + value);
}

// A text that does not parse keeps the previous amount.
void FXyinhangmain::EndValue1(const std::string& value) {
  endValue = value;
  if (auto v = parseInt32(value)) result1 = *v;
}

void FXyinhangmain::EndValue2(const std::string& value) {
  endValue = value;
  if (auto v = parseInt32(value)) result2 = *v;
}

void FXyinhangmain::onLingqubuzhu() {
  PlayerState& s = loc_.st;
  setMainButtons(false);
  showAll({&ShijianPanel, &YimengImage});
  // Summed in 64 bits so that large balances cannot wrap below the limit.
  if (int64_t{s.money} + s.cunkuan >= 200) {
    Buzhu2Text.show();
  } else if (s.buzhu != 0) {
    Buzhu3Text.show();
  } else {
    Buzhu1Text.show();
    s.money = wrapAdd(s.money, 200);
    s.buzhu = wrapAdd(s.buzhu, 1);
    loc_.save();
  }
  index = wrapAdd(index, 1);
}

void FXyinhangmain::onCunqian() {
  setMainButtons(false);
  showAll({&Cunkuanjine, &QuanbucunruButton, &Queding1Button});
}

void FXyinhangmain::onQuqian() {
  setMainButtons(false);
  showAll({&Qukuanjine, &QuanbuquchuButton, &Queding2Button});
}

void FXyinhangmain::onQueding1() {
  PlayerState& s = loc_.st;
  beginMessage(Cunkuanjine, QuanbucunruButton, Queding1Button);
  if (s.money < result1) {
    showMessage(QianbugouText);
    return;
  }
  s.money = wrapSub(s.money, result1);
  s.cunkuan = wrapAdd(s.cunkuan, result1);
  result1 = 0;
  loc_.save();
  showMessage(Cunkuan1Text);
}

// The withdrawal amount stays set: confirming again withdraws it again.
void FXyinhangmain::onQueding2() {
  PlayerState& s = loc_.st;
  beginMessage(Qukuanjine, QuanbuquchuButton, Queding2Button);
  if (s.cunkuan < result2) {
    showMessage(QianbugouText);
    return;
  }
  s.cunkuan = wrapSub(s.cunkuan, result2);
  s.money = wrapAdd(s.money, result2);
  loc_.save();
  showMessage(Quqian1Text);
}

void FXyinhangmain::onQuanbucunru() {
  PlayerState& s = loc_.st;
  beginMessage(Cunkuanjine, QuanbucunruButton, Queding1Button);
  s.cunkuan = wrapAdd(s.cunkuan, s.money);
  s.money = 0;
  loc_.save();
  showMessage(Cunkuan1Text);
}

void FXyinhangmain::onQuanbuquchu() {
  PlayerState& s = loc_.st;
  beginMessage(Qukuanjine, QuanbuquchuButton, Queding2Button);
  s.money = wrapAdd(s.money, s.cunkuan);
  s.cunkuan = 0;
  loc_.save();
  showMessage(Quqian1Text);
}

void FXyinhangmain::setMainButtons(bool on) {
  for (Element* e : {&LingqubuzhuButton, &CunqianButton, &QuqianButton, &FanhuiButton})
    e->setActive(on);
}

void FXyinhangmain::beginMessage(Element& field, Element& all, Element& confirm) {
  hideAll({&field, &all, &confirm});
  showAll({&ShijianPanel, &YimengImage});
}

void FXyinhangmain::showMessage(Element& text) {
  text.show();
  index = 1;
}

}  // namespace cy
