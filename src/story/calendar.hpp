#pragma once
// The turns of the calendar events that more than one screen asks about.
#include <cstdint>

namespace cy {

// The student union recruits: the dorm's notice and the student center's join button.
constexpr bool recruitmentTurn(int32_t time) { return time == 6 || time == 31 || time == 56 || time == 81; }

}  // namespace cy
