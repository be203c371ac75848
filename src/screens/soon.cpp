/*
 * Builds a Location only when the roster marks the current number as one; for other screens
 * opened() and update() do nothing.
 */
#include "screens/soon.hpp"

#include "screens/roster.hpp"

namespace cy {

Soonmain::Soonmain(Context& cx) : cx_(cx) {
  for (auto& r : screen::roster())
    if (r.number == cx.screenNumber && r.location) loc_.emplace(cx, cx.screenNumber);
}

void Soonmain::opened() {
  if (loc_) loc_->open();
}

void Soonmain::update() {
  if (loc_) loc_->refresh();
}

BehaviourFactory soonScreen() {
  return [](Context& cx) { return std::make_unique<Soonmain>(cx); };
}

}  // namespace cy
