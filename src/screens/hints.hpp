#pragma once
// The first weeks' hints: a short line in the game's voice, shown once when a world screen
// opens and its moment has come, and never again (the store remembers it beside the keys).
#include <cstdint>
#include <string>
#include <string_view>

#include "state/player_state.hpp"

namespace cy {

struct Hint {
  std::string_view name;  // what the store remembers
  int32_t screen;         // the screen it comes on, kAnyScreen or kAnyPlace
  bool (*due)(const PlayerState&);
  std::string_view text;  // its words marked as terms::fill reads them: "{power}只剩1点时"
};

inline constexpr int32_t kAnyScreen = -1;  // any world screen
inline constexpr int32_t kAnyPlace = -2;   // a place with action buttons

// What the hint says.
std::string hintText(const Hint& h);

// The hints in the order they are offered.
const Hint* hintsBegin();
const Hint* hintsEnd();

// The first hint due on this screen (a place, with action buttons, or not) that has not been told.
template <class Told>
const Hint* nextHint(int32_t screen, bool place, const PlayerState& st, Told&& told) {
  for (const Hint* h = hintsBegin(); h != hintsEnd(); ++h)
    if ((h->screen == screen || h->screen == kAnyScreen || (place && h->screen == kAnyPlace)) && !told(h->name) &&
        h->due(st))
      return h;
  return nullptr;
}

}  // namespace cy
