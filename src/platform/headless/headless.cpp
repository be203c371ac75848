#include "platform/headless/headless.hpp"

#include <algorithm>
#include <iostream>

namespace cy {

int32_t SeededRandom::range(int32_t low, int32_t high) {
  if (high <= low) return low;
  if (!queue_.empty()) {
    int64_t v = queue_.front();
    queue_.pop_front();
    if (v < low || v >= high) {
      if (error_.empty())
        error_ = "queued random value " + std::to_string(v) + " is outside the draw's range " +
                 std::to_string(low) + ".." + std::to_string(high - 1);
      return low;
    }
    return static_cast<int32_t>(v);
  }
  // Rejection sampling keeps the draw uniform and the same on every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  do x = gen_();
  while (x >= limit);
  return static_cast<int32_t>(low + static_cast<int64_t>(x % span));
}

void MemoryLog::line(std::string_view text) {
  lines_.emplace_back(text);
  if (echo_) std::cerr << text << '\n';
}

bool MemoryLog::has(std::string_view text) const {
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

}  // namespace cy
