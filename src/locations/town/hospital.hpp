#pragma once
// The hospital: a cure for a cold and one for pneumonia.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Yiyuanmain : public Behaviour {
 public:
  explicit Yiyuanmain(Context& cx);
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};

}  // namespace cy
