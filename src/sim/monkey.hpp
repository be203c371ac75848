#pragma once
// A random player: taps visible buttons it can reach, types digits into visible fields,
// presses anywhere and waits. It notices when the game stops reacting to anything.
#include <cstdint>
#include <random>
#include <string>

#include "platform/host.hpp"

namespace cy {

class Monkey {
 public:
  Monkey(ScreenHost& host, SaveStore& store, uint64_t seed) : host_(host), store_(store), rng_(seed) {}

  // One random action (one to a few frames). False once the game has quit.
  bool act();
  uint64_t frames() const { return frames_; }
  // Set when nothing the player can do has changed anything for a long while.
  const std::string& softLock() const { return softLock_; }
  // Actions without a change after which the game counts as locked.
  int patience = 400;

 private:
  void frame(const PointerInput& in);
  uint64_t signature() const;
  std::string describe() const;

  ScreenHost& host_;
  SaveStore& store_;
  std::mt19937_64 rng_;
  uint64_t frames_ = 0;
  uint64_t lastSig_ = 0;
  int still_ = 0;
  std::string softLock_;
};

}  // namespace cy
