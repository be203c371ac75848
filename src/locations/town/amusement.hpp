#pragma once
// The amusement park: inviting someone on a date, or answering an invitation.
#include <cstddef>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Youleyuanmain : public Behaviour {
 public:
  explicit Youleyuanmain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  void update() override { loc_.update(); }

  int32_t findex = 0;  // 1 while the choice group is up for an invitation of our own

 private:
  // The offer's tests; true when the choice group comes up.
  bool ask(const Offer& o);
  void choose(size_t partner);
  Location loc_;
};

}  // namespace cy
