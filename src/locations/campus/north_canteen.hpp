#pragma once
// The north canteen: club dinners by invitation and a part-time job.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Beishitangmain : public Behaviour {
 public:
  explicit Beishitangmain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
