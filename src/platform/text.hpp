#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cy {

// Decimal text to a 32-bit integer: optional blanks, an optional sign, digits. Fails on
// empty text, other characters and values outside the 32-bit range.
inline std::optional<int32_t> parseInt32(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;  // from_chars would take a second sign
  }
  if (s.empty()) return std::nullopt;
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Digits only to an unsigned 64-bit integer; fails on anything else and on values past 2^64-1.
inline std::optional<uint64_t> parseUint64(std::string_view s) {
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Decimal form of a value: digits, a leading minus sign when negative, no grouping.
inline std::string decimal(int32_t v) { return std::to_string(v); }

}  // namespace cy
