#pragma once
// The teaching building: courses and a stroll, 1 energy each, with a drawn outcome.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Jiaoxueloumain : public Behaviour {
 public:
  explicit Jiaoxueloumain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
