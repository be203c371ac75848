#pragma once
// The KTV: singing alone, or with everyone close enough.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class TangtangKTVmain : public Behaviour {
 public:
  explicit TangtangKTVmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override { loc_.update(); }

 private:
  void onYaoqing();
  Location loc_;
};

}  // namespace cy
