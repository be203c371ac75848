#pragma once
// The bank: the hardship allowance, deposits and withdrawals between cash and savings.
#include <string>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class FXyinhangmain : public Behaviour {
 public:
  explicit FXyinhangmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override;

  std::string valueText = "0";
  std::string endValue = "0";
  int32_t result1 = 0;
  int32_t result2 = 0;

 private:
  void ChangedValue(const std::string& value);
  void EndValue1(const std::string& value);
  void EndValue2(const std::string& value);
  struct Transfer {
    Names controls;
    Field from, to;
    int32_t FXyinhangmain::*amount;
    bool resets;
    const char* done;
  };
  static const Transfer kDeposit, kWithdrawal;
  void confirm(const Transfer& t);
  void moveAll(const Transfer& t);
  // Leaves an entry mode: hides its three controls, brings up the panel and Yimeng.
  void beginMessage(const Names& entry);
  void showMessage(const char* text);
  Location loc_;
  Element& Note2Text;  // the savings label, written every frame
};

}  // namespace cy
