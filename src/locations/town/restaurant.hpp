#pragma once
// The restaurant: three meals, a word with the owner and a paid shift.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Kcanguanmain : public Behaviour {
 public:
  explicit Kcanguanmain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
