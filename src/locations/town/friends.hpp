#pragma once
// Whom the protagonist can invite (the cinema's card, the KTV's party, the park's date): the
// heroines and Qinyu, by the protagonist's affection with each.
#include <cstdint>

#include "screens/offer.hpp"

namespace cy {

inline constexpr Field kAffections[] = {field::love_fengxiao, field::love_xueling, field::love_qinyi,
                                        field::love_qinyu};

// True while nobody's affection reaches `least`: an invitation finds no one to go with.
template <int32_t least>
bool nobodyReaches(const PlayerState& s) {
  for (Field f : kAffections)
    if (s.*f >= least) return false;
  return true;
}

}  // namespace cy
