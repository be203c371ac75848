#pragma once
// The student center: joining the union, union work and club help.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Xueshengzhongxinmain : public Behaviour {
 public:
  explicit Xueshengzhongxinmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override;

 private:
  int32_t Loadshetuanbangmang();
  Location loc_;
};

}  // namespace cy
