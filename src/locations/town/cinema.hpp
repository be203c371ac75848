#pragma once
// The cinema: a film with a friend (chosen on the invitation card) or alone.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class DaDyingyuanmain : public Behaviour {
 public:
  explicit DaDyingyuanmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override { loc_.update(); }

 private:
  void onYaoqinghaoyou();
  Location loc_;
};

}  // namespace cy
