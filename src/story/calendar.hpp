#pragma once
// The turns of the calendar events that more than one screen asks about.
#include <cstdint>

namespace cy {

// The student union recruits: the dorm's notice and the student center's join button.
constexpr bool recruitmentTurn(int32_t time) { return time == 6 || time == 31 || time == 56 || time == 81; }

// The dorm's calendar, and the turn summary's word on what comes.
constexpr int32_t kClassChoiceTurn = 3;
constexpr int32_t kLastTurn = 96;  // sleeping on it opens the ending
// The turn before Valentine's Day: a player without flowers is reminded.
constexpr bool valentineReminderTurn(int32_t time) {
  return time == 14 || time == 39 || time == 64 || time == 89;
}
constexpr bool valentineTurn(int32_t time) { return time == 15 || time == 40 || time == 65 || time == 90; }
constexpr bool aprilFoolsTurn(int32_t time) { return time == 18 || time == 43 || time == 68 || time == 93; }
constexpr bool nationalDayTurn(int32_t time) { return time == 5 || time == 30 || time == 55 || time == 80; }

}  // namespace cy
