#include "screens/hints.hpp"

#include <iterator>

#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {
namespace {

// Only in the first weeks: later the player knows.
bool early(const PlayerState& s) { return s.time <= 6; }

const Hint kHints[] = {
    // One hint, told once: it names a place that is open on the turn it comes.
    {"hint.eat", screen::kDorm,
     [](const PlayerState& s) { return early(s) && s.food == 0 && campusClosed(s.time); },
     "小贴士：每回合都要吃顿饭。校园还没开放，去城里的可可餐馆吧。"},
    {"hint.eat", screen::kDorm,
     [](const PlayerState& s) { return early(s) && s.food == 0 && !campusClosed(s.time); },
     "小贴士：每回合记得去食堂或餐馆吃顿饭。"},
    {"hint.sleep", screen::kDorm, [](const PlayerState& s) { return early(s) && s.power <= 1; },
     "小贴士：体力只剩1点时，点「睡觉」过完这一回合。"},
    {"hint.money", screen::kTownMap, [](const PlayerState& s) { return early(s); },
     "小贴士：缺钱时，银行每回合都能领一次补助。"},
    {"hint.study", screen::kCampusMap, [](const PlayerState& s) { return early(s); },
     "小贴士：上课能涨技能，但会让心情变差。"},
    {"hint.press", kAnyPlace, [](const PlayerState& s) { return early(s); },
     "小贴士：按住一个按钮不放，能看到它所有可能的结果。"},
    {"hint.mood", kAnyScreen, [](const PlayerState& s) { return early(s) && s.heart <= 5; },
     "小贴士：心情低于5容易感冒，找点开心的事做吧。"},
};

}  // namespace

const Hint* hintsBegin() { return std::begin(kHints); }
const Hint* hintsEnd() { return std::end(kHints); }

}  // namespace cy
