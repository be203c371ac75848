#pragma once
// The lake: a walk for 1 energy; mostly a calmer mood, sometimes a chance meeting.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Qingyanghumain : public Behaviour {
 public:
  explicit Qingyanghumain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
