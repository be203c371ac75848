#pragma once
// The bank: the hardship allowance, deposits and withdrawals between cash and savings.
#include <string>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class FXyinhangmain : public Behaviour {
 public:
  explicit FXyinhangmain(Context& cx);
  void opened() override;
  void update() override;

  Element& LingqubuzhuButton;
  Element& FanhuiButton;
  Element& CunqianButton;
  Element& QuqianButton;
  Element& ShijianPanel;
  Element& Note2Text;
  Element& YimengImage;
  Element& Buzhu1Text;
  Element& Buzhu2Text;
  Element& Buzhu3Text;
  Element& Cunkuan1Text;
  Element& Quqian1Text;
  Element& QianbugouText;
  Element& Cunkuanjine;
  Element& QuanbucunruButton;
  Element& Queding1Button;
  Element& Qukuanjine;
  Element& QuanbuquchuButton;
  Element& Queding2Button;
  int32_t index = 0;
  std::string valueText = "0";
  std::string endValue = "0";
  int32_t result1 = 0;
  int32_t result2 = 0;

 private:
  void ChangedValue(const std::string& value);
  void EndValue1(const std::string& value);
  void EndValue2(const std::string& value);
  void onLingqubuzhu();
  void onCunqian();
  void onQuqian();
  void onQueding1();
  void onQueding2();
  void onQuanbucunru();
  void onQuanbuquchu();
  void setMainButtons(bool on);
  // Leaves an entry mode: hides its three controls, brings up the panel and Yimeng.
  void beginMessage(Element& field, Element& all, Element& confirm);
  void showMessage(Element& text);
  Location loc_;
};

}  // namespace cy
