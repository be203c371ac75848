#pragma once
// The talent agency: signing as an entertainer, then practice, engagements and dates with
// Fengxiao. Each message returns to the button page it came from.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Shiwusuomain : public Behaviour {
 public:
  explicit Shiwusuomain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override { loc_.update(); }

 private:
  void onQianyueyiren();
  Location loc_;
};

}  // namespace cy
