#pragma once
// The gym: a workout, personal coaching and a paid shift, 2 energy each, with a drawn outcome.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Jianshenfangmain : public Behaviour {
 public:
  explicit Jianshenfangmain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
