#pragma once
// The three heroines at a glance, for the dorm: each one's affection, the one in the lead, and
// where the rival stands with her.
#include <array>
#include <cstdint>
#include <string>

#include "state/player_state.hpp"

namespace cy {

struct HeroineStanding {
  int32_t love = 0;
  int32_t rival = 0;  // the rival's affection with her
  bool lead = false;
};

// Fengxiao, Xueling, Qinyi.
std::array<HeroineStanding, 3> standing(const PlayerState& st);
// The one in the lead, 0 to 2, with the love ending's order of ties (Fengxiao before Qinyi
// before Xueling); -1 while none has more than 0.
int leadingHeroine(const PlayerState& st);

// "♥ 12".
std::string loveText(const HeroineStanding& h);
// The rival beside her: "秦宇 15 领先" when he is ahead, "秦宇 8 追平" when level (a tie is his
// at the ending), else "秦宇 3".
std::string rivalText(const HeroineStanding& h);
// He is ahead, or level with some affection: the line is a warning.
bool rivalThreat(const HeroineStanding& h);

}  // namespace cy
