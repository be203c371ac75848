#pragma once
// Elements that cover what a player must read: a button's words (its label and second line) or
// a stat value, drawn over by an element shown at the same time and listed after it. An element
// declared "overlay" is meant to cover what lies under it and is let be.
#include <string>
#include <vector>

#include "platform/screen_data.hpp"

namespace cy::look {

// Which elements show, by position in the screen data.
using Shown = std::vector<bool>;

// What shows as the screen opens: each element visible, inside visible parents.
Shown shownAtOpening(const ScreenData& data);
// `visible` by element (as shown or hidden), made into what shows: inside visible parents.
Shown showing(const ScreenData& data, const Shown& visible);

// An element of `shown` drawn over the words of a button or stat value also in `shown`: what
// is wrong, "Over covers the words of button Under", or "" for nothing. Of the elements it
// judges, `over` says which may be the covering one (empty: any).
std::string covering(const ScreenData& data, const Shown& shown, const Shown& over = {});

// Whatever shows with it, no element of the screen ever covers a stat value (the stat bar is
// always up): each element, shown with its parents, against the stat values under it.
std::string coveringStats(const ScreenData& data);

}  // namespace cy::look
