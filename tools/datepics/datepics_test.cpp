// The calendar puts the game's fixed events in believable dates, and the font reader finds
// outlines for every character the pictures use.
#include <gtest/gtest.h>

#include <set>

#include "state/calendar.hpp"
#include "font.hpp"

namespace datepics {
namespace {

using cy::Date;
using cy::dateOf;

bool onBreak(const Date& d) { return d.term == "寒假" || d.term == "开学前"; }

TEST(Calendar, EventsFallInTheirMonths) {
  struct Case {
    std::set<int> turns;
    int month;
    std::set<std::string> terms;
  };
  const Case cases[] = {
      {{5, 30, 55, 80}, 10, {"上学期"}},            // National Day
      {{15, 40, 65, 90}, 2, {"寒假"}},              // Valentine's Day
      {{14, 39, 64, 89}, 2, {"寒假"}},              // its reminder
      {{18, 43, 68, 93}, 4, {"下学期"}},            // April Fools' Day
      {{12, 37, 62, 87}, 1, {"上学期"}},            // autumn exams
      {{24, 49, 74}, 7, {"下学期"}},                // spring exams
      {{3, 28, 53, 78}, 9, {"上学期"}},             // term start, class choice
  };
  for (const Case& c : cases)
    for (int t : c.turns) {
      Date d = dateOf(t);
      EXPECT_EQ(d.month, c.month) << "turn " << t;
      EXPECT_TRUE(c.terms.count(d.term)) << "turn " << t << " " << d.term;
    }
  EXPECT_EQ(dateOf(15).week, 2);  // the 14th
  EXPECT_EQ(dateOf(5).week, 1);   // the 1st
}

TEST(Calendar, YearsAndBreaksFollowTheCampusDays) {
  // The campus is closed on these turns besides National Day: they are the breaks.
  const std::set<int> closed = {0,  1,  2,  13, 14, 15, 25, 26, 27, 38, 39, 40,
                                50, 51, 52, 63, 64, 65, 75, 76, 77, 88, 89, 90};
  for (int t = 0; t <= 96; ++t) {
    Date d = dateOf(t);
    EXPECT_EQ(onBreak(d), closed.count(t) == 1) << "turn " << t;
    EXPECT_EQ(d.year, t < 25 ? 1 : t < 50 ? 2 : t < 75 ? 3 : 4) << "turn " << t;
    if (t > 0) {
      Date p = dateOf(t - 1);
      EXPECT_TRUE(p.month != d.month || p.week < d.week) << "turn " << t << " repeats a week";
    }
  }
  EXPECT_THROW(dateOf(97), std::out_of_range);
}

TEST(Calendar, DateTextsNameYearTermMonthAndWeek) {
  EXPECT_EQ(cy::dateText(0), "大一开学前 9月第1周");
  EXPECT_EQ(cy::dateText(28), "大二上学期 9月第4周");
  EXPECT_EQ(cy::dateText(96), "大四下学期 5月第3周");
  EXPECT_EQ(cy::dateText(97), "");
  EXPECT_EQ(cy::dateText(-1), "");
}

TEST(Font, EveryPictureCharacterHasAnOutline) {
  Font f(DATEPICS_FONT);
  for (char32_t c : std::u32string(U"大一二三四上下学期寒假开前月第周·0123456789")) {
    std::string d = f.path(c, 0, 80, 26);
    EXPECT_EQ(d.front(), 'M') << static_cast<uint32_t>(c);
    EXPECT_EQ(d.back(), 'Z') << static_cast<uint32_t>(c);
    EXPECT_GT(f.advance(c), 0);
  }
  EXPECT_EQ(f.path(U' ', 0, 80, 26), "");
}

}  // namespace
}  // namespace datepics
