#pragma once
// The skeleton every world screen shares: its copy of the state, reloaded every frame,
// the stat bar, the screen-number record and the random draws.
#include <cstdint>

#include "platform/behaviour.hpp"
#include "state/player_state.hpp"

namespace cy {

class Location {
 public:
  Location(Context& cx, int32_t number);

  // When the screen opens: load the state and record the screen number.
  void open();
  // Every frame: reload the state and refresh the five stat labels. The labels are written
  // again after the frame's click, so an action's result shows in the frame it happened.
  void refresh();
  void save() { saveCommon(st, cx.store); }

  bool pressed() const { return cx.frame.pointerPressed(); }
  // A uniform integer from low to high, both included.
  int32_t draw(int32_t low, int32_t high) { return cx.random.range(low, high + 1); }

  Context& cx;
  PlayerState st;
  int32_t scenenum = 0;

 private:
  void showStats(const int32_t (&values)[5]);
  int32_t number_;
  Element* bar_[5];
  int32_t shown_[5] = {};  // the values the labels show
  bool shownValid_ = false;
};

}  // namespace cy
