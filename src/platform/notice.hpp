#pragma once
// A short line over whatever screen is open, drawn by every display after the screen itself
// and never in the way of a tap (it is not part of the screen's elements).
#include <string>
#include <string_view>

#include "platform/screen_data.hpp"
#include "platform/ui.hpp"

namespace cy {

// Where a notice may stand, in order of preference: low on the screen (its own rect), at the
// very bottom, beside a back button in the bottom-left corner (two short lines), and under the
// settings row. The display takes the first that covers no text and no button of the open
// screen (look::compose).
inline constexpr Rect kNoticePlaces[] = {
    {40, 1060, 640, 68}, {40, 1158, 640, 68}, {264, 1172, 432, 88}, {40, 222, 640, 68}};

class Notice {
 public:
  Notice();
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;

  // Shows text now, for the given game time; a negative time keeps it until replaced or hidden.
  void show(std::string_view text, double seconds);
  void hide();
  // Game time passes; a notice whose time is up goes.
  void advance(double dt);

  bool shown() const;
  const std::string& text() const;
  const Ui& ui() const { return ui_; }

 private:
  ScreenData data_;
  Ui ui_;
  double left_ = -1;
};

}  // namespace cy
