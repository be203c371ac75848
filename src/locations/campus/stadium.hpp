#pragma once
// The stadium: a workout, swimming and a stroll, 1 energy each, fixed outcomes.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Tiyuguanmain : public Behaviour {
 public:
  explicit Tiyuguanmain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
