#pragma once
// The turn's summary. What a turn starts with is kept beside the keys ("turn.*" side values,
// never among the 46 keys) when it starts: a new game's first turn and every settlement. The
// summary of the last turn compares its start with the next one's; the transition shows it,
// and the overview keeps it readable for the whole next turn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.hpp"
#include "platform/ui.hpp"
#include "state/player_state.hpp"

namespace cy {

// The values the summary compares, in the order it names them.
struct TurnValues {
  int32_t heart = 0, tech = 0, meili = 0, money = 0, cunkuan = 0;
  int32_t love[3] = {};  // Fengxiao, Xueling, Qinyi
  bool operator==(const TurnValues&) const = default;
};
TurnValues valuesOf(const PlayerState& st);

struct TurnSummary {
  bool played = false;  // a turn was played and recorded before the player's current one
  bool known = false;   // its start was kept (not, say, when the save slot was loaded)
  int32_t turn = 0;     // the turn played
  int32_t meals = 0;
  TurnValues from, to;  // its start, and the next turn's
  bool operator==(const TurnSummary&) const = default;
};

// A new game's first turn: its start, and no turn played before it.
void recordNewGame(const PlayerState& st, SaveStore& store);
// The names of the side values the record keeps (turn.*), with 0 and 1 for turn.last.known.
std::vector<std::string> turnSideNames();
// The settlement, once it is done: the turn just played (its number, its meals, and its start
// when the store holds the start of that very turn), then the new turn's start (st.time).
// Returns the summary of the turn played, as lastTurn will read it.
TurnSummary recordSettlement(int32_t played, int32_t meals, const PlayerState& st, SaveStore& store);

// The turn before the player's current one (st.time), as recorded.
TurnSummary lastTurn(const SaveStore& store, const PlayerState& st);

// The summary card's title ("回合小结 · 大一上学期 9月第4周", the heading before the date of
// the turn played) and lines; `now` is the player on the turn that follows.
std::string summaryTitle(const TurnSummary& s, const PlayerState& now, std::string_view heading);
std::string summaryText(const TurnSummary& s, const PlayerState& now);

// What the calendar brings on the player's turn: "9月第4周：开学了，去学校选班级".
std::string comingUp(const PlayerState& st);

// What sleeping now costs for certain, for the sleep button's second line ("" for nothing):
// a turn without a meal. On the last turn sleeping opens the ending.
std::string sleepWarning(const PlayerState& st);
// The sleep button's second line: while energy is left to spend it cannot be used yet (the
// part marked, with the reason for `describe`), then what the night costs for certain.
struct SleepLine {
  std::string text;
  std::vector<TextSpan> marked;
  std::string unavailable;
};
SleepLine sleepLine(const PlayerState& st);
// What the night may bring to the player's health ("" for nothing): an illness not yet cured,
// or the mood under which the night's draw may bring one.
std::string healthWarning(const PlayerState& st);

}  // namespace cy
