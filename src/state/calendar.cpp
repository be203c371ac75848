#include "state/calendar.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "state/player_state.hpp"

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

constexpr ExamBands kExams[] = {
    {12, 18, 25, 30},  {24, 36, 44, 50},    {37, 54, 62, 68},    {49, 72, 80, 86},
    {62, 90, 98, 104}, {74, 108, 116, 120}, {87, 126, 134, 140},
};

constexpr int32_t kClosed[] = {0,  1,  2,  5,  13, 14, 15, 25, 26, 27, 30, 38, 39, 40,
                               50, 51, 52, 55, 63, 64, 65, 75, 76, 77, 80, 88, 89, 90};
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

const ExamBands* examOn(int32_t time) {
  auto it = std::find_if(std::begin(kExams), std::end(kExams),
                         [time](const ExamBands& b) { return b.time == time; });
  return it == std::end(kExams) ? nullptr : it;
}

bool campusClosed(int32_t time) { return std::find(std::begin(kClosed), std::end(kClosed), time) != std::end(kClosed); }

// Summed in 64 bits so that large balances cannot wrap below the limit.
bool needsAllowance(const PlayerState& s) { return int64_t{s.money} + s.cunkuan < 200; }

}  // namespace cy
