#pragma once
// The game's calendar: which year, term, month and week a turn stands for, and the rules of the
// turns that the places and the story both ask about.
#include <cstdint>
#include <string>

namespace cy {

struct PlayerState;

struct Date {
  int year;          // 1..4
  std::string term;  // 开学前 (the September weeks before term), 上学期, 下学期 or 寒假
  int month;         // 1..12
  int week;          // week of the month, 1..5
};

// Turn 0 is the first week of September of year one. A year has 25 turns, so the events that
// come every 25 turns keep their dates: the weeks before term (turns 0-2 of a year, the campus
// is closed), term start and class choice (3), National Day (5, first October week), student-union
// recruitment (6), the autumn exam (12, January), the winter break (13-15) with the Valentine's
// reminder (14) and Valentine's Day (15, second February week), April Fools' Day (18, first April
// week) and the spring exam (24, early July). Turn 96 is in May of year four.
Date dateOf(int turn);

// "大一上学期 9月第4周"; "" for a turn outside 0..96 (a damaged save).
std::string dateText(int turn);

// The class is chosen on the campus map (and the dorm sends the player there).
inline constexpr int32_t kClassChoiceTurn = 3;
inline constexpr int32_t kLastTurn = 96;  // sleeping on it opens the ending

// Lowest tech for each grade of one term exam.
struct ExamBands {
  int32_t time;
  int32_t passed;
  int32_t good;
  int32_t excellent;
};
// The bands of the exam held on that turn, or null when there is none: the campus map sets
// it, the dorm announces it, the turn summary names its pass mark.
const ExamBands* examOn(int32_t time);

// Turns on which the campus is closed: the town map's campus button, the hints, the summary.
bool campusClosed(int32_t time);

// The student union recruits: the dorm's notice and the student center's join button.
constexpr bool recruitmentTurn(int32_t time) { return time == 6 || time == 31 || time == 56 || time == 81; }
// The turn before Valentine's Day: a player without flowers is reminded.
constexpr bool valentineReminderTurn(int32_t time) {
  return time == 14 || time == 39 || time == 64 || time == 89;
}
constexpr bool valentineTurn(int32_t time) { return time == 15 || time == 40 || time == 65 || time == 90; }
constexpr bool aprilFoolsTurn(int32_t time) { return time == 18 || time == 43 || time == 68 || time == 93; }
constexpr bool nationalDayTurn(int32_t time) { return time == 5 || time == 30 || time == 55 || time == 80; }

// Meals a turn: the canteens and the restaurant refuse a fourth.
inline constexpr int32_t kMealsPerTurn = 3;

// The bank's hardship allowance is paid while cash and savings together are under 200 (once a
// turn); the turn summary says so too.
bool needsAllowance(const PlayerState& s);

}  // namespace cy
