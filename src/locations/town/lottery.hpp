#pragma once
// The welfare lottery: a scratch card and the big draw, once each a turn.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Fulicaipiaomain : public Behaviour {
 public:
  explicit Fulicaipiaomain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
