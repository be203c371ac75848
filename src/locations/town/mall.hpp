#pragma once
// The shopping mall: three goods for 500 each, and wandering, which may meet a heroine.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Tshangchengmain : public Behaviour {
 public:
  explicit Tshangchengmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override { loc_.update(); }

  int32_t ouyu = 0;  // the heroine met: 1 Fengxiao, 2 Xueling, 3 Qinyi

 private:
  void onSuibianguangguang();
  void meet(int32_t who);
  void onPei();
  void onBupei();
  void hideHeroines();
  Location loc_;
};

}  // namespace cy
