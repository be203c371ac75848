#pragma once
// Which endings the simulator's players reach: every ending a game can come to, and for each the
// run that reaches it most often and one of its games.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/player.hpp"

namespace cy {

// One strategy's games.
struct Run {
  const Strategy* strategy;
  std::vector<uint64_t> indices;  // game numbers played
  std::vector<GameResult> results;
  double seconds = 0;
};

// An ending: a career row of either table (the same text can stand in both), a love ending or
// a rival page.
struct Ending {
  std::string group, text;
  bool signedUp = false;
  bool (*matches)(const Ending&, const GameResult&);
};

// The 4 rows of a player who never signed, the 18 of one who did, the 6 love endings, the 4
// rival pages.
const std::vector<Ending>& endings();

struct Reach {
  const Ending* ending;
  const Run* best = nullptr;  // the run that reaches it most often; null when none does
  uint64_t count = 0;
  size_t game = 0;  // the first of that run's games (an index into it) that reaches it
};

std::vector<Reach> coverage(const std::vector<Run>& runs);
// The best run's share of games that reach it.
double share(const Reach& r);

}  // namespace cy
