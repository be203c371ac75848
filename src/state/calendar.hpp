#pragma once
// The game's calendar: which year, term, month and week a turn stands for.
#include <string>

namespace cy {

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

}  // namespace cy
