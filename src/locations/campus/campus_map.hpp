#pragma once
// The campus map: the five campus places, the class choice on turn 3 and the term exams.
#include <cstdint>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

// Lowest tech for each grade of one term exam.
struct ExamBands {
  int32_t time;
  int32_t passed;
  int32_t good;
  int32_t excellent;
};

// The bands of the exam held on that turn, or null when there is none.
const ExamBands* examOn(int32_t time);

class Sdaxuemain : public Behaviour {
 public:
  explicit Sdaxuemain(Context& cx);
  void opened() override;
  void update() override;
  void lateUpdate() override;

 private:
  void chooseClass(int32_t cls, const char* message);
  void onShijuan();
  Location loc_;
};

}  // namespace cy
