#include "screens/hints.hpp"

#include <iterator>

#include "screens/roster.hpp"
#include "screens/terms.hpp"
#include "state/calendar.hpp"

namespace cy {
namespace {

// Only in the first weeks: later the player knows.
bool early(const PlayerState& s) { return s.time <= 6; }

const Hint kHints[] = {
    // One hint, told once: it names a place that is open on the turn it comes.
    {"hint.eat", screen::kDorm,
     [](const PlayerState& s) { return early(s) && s.food == 0 && campusClosed(s.time); },
     "小贴士：每{turn}都要吃顿饭。校园还没开放，去城里的{restaurant}吧。"},
    {"hint.eat", screen::kDorm,
     [](const PlayerState& s) { return early(s) && s.food == 0 && !campusClosed(s.time); },
     "小贴士：每{turn}记得去食堂或餐馆吃顿饭。"},
    {"hint.sleep", screen::kDorm, [](const PlayerState& s) { return early(s) && s.power <= 1; },
     "小贴士：{power}只剩1点时，点「睡觉」过完这一{turn}。"},
    {"hint.money", screen::kTownMap, [](const PlayerState& s) { return early(s); },
     "小贴士：缺钱时，银行每{turn}都能领一次补助。"},
    {"hint.study", screen::kCampusMap, [](const PlayerState& s) { return early(s); },
     "小贴士：上课能涨{tech}，但会让{heart}变差。"},
    {"hint.press", kAnyPlace, [](const PlayerState& s) { return early(s); },
     "小贴士：按住一个按钮不放，能看到它所有可能的结果。"},
    {"hint.mood", kAnyScreen, [](const PlayerState& s) { return early(s) && s.heart <= 5; },
     "小贴士：{heart}低于5容易感冒，找点开心的事做吧。"},
};

}  // namespace

std::string hintText(const Hint& h) { return terms::fill(h.text); }

const Hint* hintsBegin() { return std::begin(kHints); }
const Hint* hintsEnd() { return std::end(kHints); }

}  // namespace cy
