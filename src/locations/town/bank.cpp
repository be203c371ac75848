// The bank: the hardship allowance, deposits and withdrawals between cash and savings.
#include <string>

#include "platform/text.hpp"
#include "screens/amount_field.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {

CY_DECLARE_PLACE(bank)

namespace {
using namespace field;

bool notNeedy(const PlayerState& s) { return !needsAllowance(s); }

class FXyinhangmain : public Behaviour {
 public:
  explicit FXyinhangmain(Context& cx) : loc_(cx, places::bank), Note2Text(cx.ui.text("Note2Text")) {
    Element& deposit = cx.ui.input("Cunkuanjine");
    Element& withdrawal = cx.ui.input("Qukuanjine");
    loc_.el("CunqianButton").onClick([this] { enter(kDeposit); });
    loc_.el("QuqianButton").onClick([this] { enter(kWithdrawal); });
    deposit.onTextChanged([this](const std::string& v) { ChangedValue(v); });
    deposit.onEditEnded([this](const std::string& v) { EndValue1(v); });
    withdrawal.onTextChanged([this](const std::string& v) { ChangedValue(v); });
    withdrawal.onEditEnded([this](const std::string& v) { EndValue2(v); });
    loc_.el("Queding1Button").onClick([this] { confirm(kDeposit); });
    loc_.el("Queding2Button").onClick([this] { confirm(kWithdrawal); });
    loc_.el("QuanbucunruButton").onClick([this] { moveAll(kDeposit); });
    loc_.el("QuanbuquchuButton").onClick([this] { moveAll(kWithdrawal); });
  }
  void opened() override { loc_.open(); }
  void update() override {
    loc_.refresh();
    Note2Text.setText("你的存款：" + decimal(loc_.st.cunkuan) + "元");
    loc_.dismissOnPress();
  }

  AmountTexts amounts;  // valueText, endValue
  int32_t result1 = 0;
  int32_t result2 = 0;

 private:
  void ChangedValue(const std::string& value) { amounts.changed(loc_.cx.log, value); }
  void EndValue1(const std::string& value) { amounts.ended(value, result1); }
  void EndValue2(const std::string& value) { amounts.ended(value, result2); }

  // Deposit and withdrawal: the field, "all" and confirm controls, the sides, the amount typed
  // and its message. The deposit amount goes back to 0; the withdrawal amount stays set, so
  // confirming again withdraws it again.
  struct Transfer {
    Names controls;
    Field from, to;
    int32_t FXyinhangmain::*amount;
    bool resets;
    const char* done;
  };
  static inline const Transfer kDeposit = {{"Cunkuanjine", "QuanbucunruButton", "Queding1Button"},
                                           money,
                                           cunkuan,
                                           &FXyinhangmain::result1,
                                           true,
                                           "Cunkuan1Text"};
  static inline const Transfer kWithdrawal = {{"Qukuanjine", "QuanbuquchuButton", "Queding2Button"},
                                              cunkuan,
                                              money,
                                              &FXyinhangmain::result2,
                                              false,
                                              "Quqian1Text"};

  void enter(const Transfer& t) {
    loc_.setPage(1, false);
    loc_.show(t.controls);
  }

  // A confirmed amount: refused when the side it comes from holds less.
  void confirm(const Transfer& t) {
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

  void moveAll(const Transfer& t) {
    PlayerState& s = loc_.st;
    beginMessage(t.controls);
    s.*t.to = wrapAdd(s.*t.to, s.*t.from);
    s.*t.from = 0;
    loc_.save();
    showMessage(t.done);
  }

  // Leaves an entry mode: hides its three controls, brings up the panel and Yimeng.
  void beginMessage(const Names& entry) {
    loc_.hide(entry);
    loc_.show(places::bank.opening);
  }

  void showMessage(const char* text) {
    loc_.el(text).show();
    loc_.done();
  }

  Location loc_;
  Element& Note2Text;  // the savings label, written every frame
};

}  // namespace

const Place places::bank = {
    .offers{
        Offer("LingqubuzhuButton",
              {rule(notNeedy, "cash and savings together 200 or more", "Buzhu2Text", "连{cunkuan}不足200"),
               gate(buzhu, Op::Ne, 0, "Buzhu3Text")},
              {{money, 200}, {buzhu, 1}}, {{"Buzhu1Text"}}),
    },
    .entry = {screen::kBank, "FXyinhangmain", {screen::kTownMap, "FXyinhangButton"}},
    .screen = make<FXyinhangmain>(),
    .pages = {{"LingqubuzhuButton", "CunqianButton", "QuqianButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "Buzhu1Text", "Buzhu2Text", "Buzhu3Text", "Cunkuan1Text",
                 "QianbugouText", "Quqian1Text"},
    .opening = {"ShijianPanel", "YimengImage"},
    .code = {"Cunkuanjine", "QuanbucunruButton", "Queding1Button", "Qukuanjine", "QuanbuquchuButton",
             "Queding2Button"},
};

}  // namespace cy
