#pragma once
// The campus map: the five campus places, the class choice on turn 3 and the term exams.
#include <cstdint>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Sdaxuemain : public Behaviour {
 public:
  explicit Sdaxuemain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override;
  void lateUpdate() override;

 private:
  void chooseClass(int32_t cls, const char* message);
  void onShijuan();
  Location loc_;
};

}  // namespace cy
