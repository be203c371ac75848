#include "locations/town/bank.hpp"

#include "platform/text.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

// Summed in 64 bits so that large balances cannot wrap below the limit.
bool notNeedy(const PlayerState& s) { return int64_t{s.money} + s.cunkuan >= 200; }

const Names kDeposit = {"Cunkuanjine", "QuanbucunruButton", "Queding1Button"};
const Names kWithdrawal = {"Qukuanjine", "QuanbuquchuButton", "Queding2Button"};

const Place kPlace = {
    screen::kBank,
    {{"LingqubuzhuButton", "CunqianButton", "QuqianButton", "FanhuiButton"}},
    {"ShijianPanel", "YimengImage", "Buzhu1Text", "Buzhu2Text", "Buzhu3Text", "Cunkuan1Text",
     "QianbugouText", "Quqian1Text"},
    {"ShijianPanel", "YimengImage"},
    {
        Offer("LingqubuzhuButton",
              {rule(notNeedy, "cash and savings together 200 or more", "Buzhu2Text"),
               gate(buzhu, Op::Ne, 0, "Buzhu3Text")},
              {{money, 200}, {buzhu, 1}}, {{"Buzhu1Text"}}),
    },
    {"Note2Text", "Cunkuanjine", "QuanbucunruButton", "Queding1Button", "Qukuanjine",
     "QuanbuquchuButton", "Queding2Button"},
};
}  // namespace

FXyinhangmain::FXyinhangmain(Context& cx) : loc_(cx, kPlace) {}

void FXyinhangmain::opened() {
  loc_.open();
  Element& deposit = loc_.cx.ui.input("Cunkuanjine");
  Element& withdrawal = loc_.cx.ui.input("Qukuanjine");
  loc_.el("CunqianButton").onClick([this] {
    loc_.setPage(1, false);
    loc_.show(kDeposit);
  });
  loc_.el("QuqianButton").onClick([this] {
    loc_.setPage(1, false);
    loc_.show(kWithdrawal);
  });
  deposit.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  deposit.onEditEnded([this](const std::string& v) { EndValue1(v); });
  withdrawal.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  withdrawal.onEditEnded([this](const std::string& v) { EndValue2(v); });
  loc_.el("Queding1Button").onClick([this] { onQueding1(); });
  loc_.el("Queding2Button").onClick([this] { onQueding2(); });
  loc_.el("QuanbucunruButton").onClick([this] { onQuanbucunru(); });
  loc_.el("QuanbuquchuButton").onClick([this] { onQuanbuquchu(); });
}

void FXyinhangmain::update() {
  loc_.refresh();
  loc_.el("Note2Text").setText("你的存款：" + decimal(loc_.st.cunkuan) + "元");
  loc_.dismissOnPress();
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

void FXyinhangmain::onQueding1() {
  PlayerState& s = loc_.st;
  beginMessage(kDeposit);
  if (s.money < result1) return showMessage("QianbugouText");
  s.money = wrapSub(s.money, result1);
  s.cunkuan = wrapAdd(s.cunkuan, result1);
  result1 = 0;
  loc_.save();
  showMessage("Cunkuan1Text");
}

// The withdrawal amount stays set: confirming again withdraws it again.
void FXyinhangmain::onQueding2() {
  PlayerState& s = loc_.st;
  beginMessage(kWithdrawal);
  if (s.cunkuan < result2) return showMessage("QianbugouText");
  s.cunkuan = wrapSub(s.cunkuan, result2);
  s.money = wrapAdd(s.money, result2);
  loc_.save();
  showMessage("Quqian1Text");
}

void FXyinhangmain::onQuanbucunru() {
  PlayerState& s = loc_.st;
  beginMessage(kDeposit);
  s.cunkuan = wrapAdd(s.cunkuan, s.money);
  s.money = 0;
  loc_.save();
  showMessage("Cunkuan1Text");
}

void FXyinhangmain::onQuanbuquchu() {
  PlayerState& s = loc_.st;
  beginMessage(kWithdrawal);
  s.money = wrapAdd(s.money, s.cunkuan);
  s.cunkuan = 0;
  loc_.save();
  showMessage("Quqian1Text");
}

void FXyinhangmain::beginMessage(const Names& entry) {
  loc_.hide(entry);
  loc_.show(kPlace.opening);
}

void FXyinhangmain::showMessage(const char* text) {
  loc_.el(text).show();
  loc_.done();
}

}  // namespace cy
