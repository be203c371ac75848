#pragma once
// The south canteen: two meals, at most three meals a turn.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Nanshitangmain : public Behaviour {
 public:
  explicit Nanshitangmain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
