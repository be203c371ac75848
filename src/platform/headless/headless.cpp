#include "platform/headless/headless.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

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

// Straight to stderr, without the streams (the browser build has none).
MemoryLog::MemoryLog(bool echo) {
  if (echo) echo_ = [](std::string_view s) { std::fwrite(s.data(), 1, s.size(), stderr); };
}
MemoryLog::MemoryLog(std::ostream& echoTo) : echo_([&echoTo](std::string_view s) { echoTo << s; }) {}

// A short line is its own key; a long one is marked by a zero byte, which no short key starts
// with, so the two never meet.
std::string MemoryLog::key(std::string_view text) {
  if (text.size() <= kWhole && (text.empty() || text[0] != '\0')) return std::string(text);
  std::string k(1, '\0');
  k.append(text.substr(0, 64));
  k += '|' + std::to_string(text.size()) + '|' + std::to_string(std::hash<std::string_view>{}(text));
  return k;
}

void MemoryLog::line(std::string_view text) {
  seen_.insert(key(text));
  if (!echo_) return;
  if (text.size() <= kWhole) {
    echo_(std::string(text) + '\n');
    return;
  }
  // Cut before a UTF-8 continuation byte, so the shown part stays readable.
  size_t cut = kWhole;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  echo_(std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)\n");
}

bool MemoryLog::has(std::string_view text) const { return seen_.count(key(text)) > 0; }

}  // namespace cy
