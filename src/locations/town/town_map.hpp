#pragma once
// The town map: a button for every place, the campus (on school turns) and home.
#include <cstdint>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Mapmain : public Behaviour {
 public:
  explicit Mapmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override { loc_.refresh(); }
  // The dismissal runs after all per-frame updates.
  void lateUpdate() override { loc_.dismissOnPress(); }

 private:
  void onCampus();
  Location loc_;
};

}  // namespace cy
