#pragma once
// Stands in for a screen that opens in a later version: records its number, keeps the
// stat bar current and offers the way back the screen data gives it.
#include <memory>
#include <optional>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Soonmain : public Behaviour {
 public:
  explicit Soonmain(Context& cx);
  void opened() override;
  void update() override;

 private:
  std::optional<Location> loc_;
  Context& cx_;
};

BehaviourFactory soonScreen();

}  // namespace cy
