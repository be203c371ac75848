#pragma once
// The training institute: self-study or paid tutoring, each with a drawn outcome.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Peixunjigoumain : public Behaviour {
 public:
  explicit Peixunjigoumain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
