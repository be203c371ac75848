#pragma once
// The startup center: founding a company, then investing in it and collecting a dividend
// once per turn. `index` is the screen's mode rather than a plain dismiss flag.
#include <string>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Chuangyezhongxinmain : public Behaviour {
 public:
  explicit Chuangyezhongxinmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override;

  std::string valueText = "0";
  std::string endValue = "0";
  int32_t result = 0;

 private:
  void ChangedValue(const std::string& value);
  void EndValue(const std::string& value);
  void onKaigongsi();
  void onLingqufenhong();
  void onQueding();
  void onQuanbuzhuzi();
  void leaveEntry();
  void showCompanyMenu();
  Location loc_;
};

}  // namespace cy
