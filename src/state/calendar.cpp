/*
 * Maps a turn to a date through a 25-entry year table, and formats that date as text. Both
 * functions accept turns 0 to 96.
 */
#include "state/calendar.hpp"

#include <stdexcept>

namespace cy {
namespace {
struct Slot {
  const char* term;
  int month, week;
};
// One year, by turn within the year.
constexpr Slot kYear[25] = {
    {"开学前", 9, 1}, {"开学前", 9, 2}, {"开学前", 9, 3},   {"上学期", 9, 4},  {"上学期", 9, 5},
    {"上学期", 10, 1}, {"上学期", 10, 3}, {"上学期", 11, 1}, {"上学期", 11, 3}, {"上学期", 12, 1},
    {"上学期", 12, 3}, {"上学期", 1, 1},  {"上学期", 1, 2},  {"寒假", 1, 4},   {"寒假", 2, 1},
    {"寒假", 2, 2},   {"下学期", 3, 1},  {"下学期", 3, 3},  {"下学期", 4, 1},  {"下学期", 4, 3},
    {"下学期", 5, 1},  {"下学期", 5, 3},  {"下学期", 6, 1},  {"下学期", 6, 3},  {"下学期", 7, 1},
};
}  // namespace

Date dateOf(int turn) {
  if (turn < 0 || turn > 96) throw std::out_of_range("turn " + std::to_string(turn));
  // Turn 30 gives index 5, the first October week, and 30 / 25 + 1 = year 2.
  const Slot& s = kYear[turn % 25];
  return {turn / 25 + 1, s.term, s.month, s.week};
}

std::string dateText(int turn) {
  // Must precede dateOf, which throws for these same turns.
  if (turn < 0 || turn > 96) return {};
  static const char* kYears[] = {"大一", "大二", "大三", "大四"};
  Date d = dateOf(turn);
  return std::string(kYears[d.year - 1]) + d.term + " " + std::to_string(d.month) + "月第" +
         std::to_string(d.week) + "周";
}

}  // namespace cy
