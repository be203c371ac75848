#include "locations/town/bank.hpp"

#include "platform/text.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

bool notNeedy(const PlayerState& s) { return !needsAllowance(s); }

const Place kPlace = {
    screen::kBank,
    {{"LingqubuzhuButton", "CunqianButton", "QuqianButton", "FanhuiButton"}},
    {"ShijianPanel", "YimengImage", "Buzhu1Text", "Buzhu2Text", "Buzhu3Text", "Cunkuan1Text", "QianbugouText",
     "Quqian1Text"},
    {"ShijianPanel", "YimengImage"},
    {
        Offer("LingqubuzhuButton",
              {rule(notNeedy, "cash and savings together 200 or more", "Buzhu2Text", "连{cunkuan}不足200"),
               gate(buzhu, Op::Ne, 0, "Buzhu3Text")},
              {{money, 200}, {buzhu, 1}}, {{"Buzhu1Text"}}),
    },
    {"Cunkuanjine", "QuanbucunruButton", "Queding1Button", "Qukuanjine", "QuanbuquchuButton",
     "Queding2Button"},
};
const Listed kListed(kPlace);
}  // namespace

// Summed in 64 bits so that large balances cannot wrap below the limit.
bool needsAllowance(const PlayerState& s) { return int64_t{s.money} + s.cunkuan < 200; }

// Deposit and withdrawal: the field, "all" and confirm controls, the sides, the amount typed and
// its message. The deposit amount goes back to 0; the withdrawal amount stays set, so confirming
// again withdraws it again.
const FXyinhangmain::Transfer FXyinhangmain::kDeposit = {
    {"Cunkuanjine", "QuanbucunruButton", "Queding1Button"},
    field::money,
    field::cunkuan,
    &FXyinhangmain::result1,
    true,
    "Cunkuan1Text"};
const FXyinhangmain::Transfer FXyinhangmain::kWithdrawal = {
    {"Qukuanjine", "QuanbuquchuButton", "Queding2Button"},
    field::cunkuan,
    field::money,
    &FXyinhangmain::result2,
    false,
    "Quqian1Text"};

FXyinhangmain::FXyinhangmain(Context& cx) : loc_(cx, kPlace), Note2Text(cx.ui.text("Note2Text")) {}

void FXyinhangmain::opened() {
  loc_.open();
  Element& deposit = loc_.cx.ui.input("Cunkuanjine");
  Element& withdrawal = loc_.cx.ui.input("Qukuanjine");
  loc_.el("CunqianButton").onClick([this] {
    loc_.setPage(1, false);
    loc_.show(kDeposit.controls);
  });
  loc_.el("QuqianButton").onClick([this] {
    loc_.setPage(1, false);
    loc_.show(kWithdrawal.controls);
  });
  deposit.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  deposit.onEditEnded([this](const std::string& v) { EndValue1(v); });
  withdrawal.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  withdrawal.onEditEnded([this](const std::string& v) { EndValue2(v); });
  loc_.el("Queding1Button").onClick([this] { confirm(kDeposit); });
  loc_.el("Queding2Button").onClick([this] { confirm(kWithdrawal); });
  loc_.el("QuanbucunruButton").onClick([this] { moveAll(kDeposit); });
  loc_.el("QuanbuquchuButton").onClick([this] { moveAll(kWithdrawal); });
}

void FXyinhangmain::update() {
  loc_.refresh();
  Note2Text.setText("你的存款：" + decimal(loc_.st.cunkuan) + "元");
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

// A confirmed amount: refused when the side it comes from holds less.
void FXyinhangmain::confirm(const Transfer& t) {
  PlayerState& s = loc_.st;
  beginMessage(t.controls);
  const int32_t amount = this->*t.amount;
  if (s.*t.from < amount) return showMessage("QianbugouText");
  s.*t.from = wrapSub(s.*t.from, amount);
  s.*t.to = wrapAdd(s.*t.to, amount);
  if (t.resets) this->*t.amount = 0;
  loc_.save();
  showMessage(t.done);
}

void FXyinhangmain::moveAll(const Transfer& t) {
  PlayerState& s = loc_.st;
  beginMessage(t.controls);
  s.*t.to = wrapAdd(s.*t.to, s.*t.from);
  s.*t.from = 0;
  loc_.save();
  showMessage(t.done);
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
