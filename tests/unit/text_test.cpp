// Decimal texts to integers: what converts and what does not.
#include <gtest/gtest.h>

#include "platform/text.hpp"

namespace cy {
namespace {

// The cases sit on both sides of each edge: 2147483647 and -2147483648 convert, while one step
// beyond gives nullopt. Blanks around the number are dropped but not inside it, and a second sign
// is refused whichever two are combined.
TEST(Text, ParseInt32TakesOneSignAndTheWhole32BitRange) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},         {" 42\t", 42},      {"+7", 7},          {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},            {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},        {"99999999999", std::nullopt},
      {"+-5", std::nullopt}, {"-+5", std::nullopt}, {"--5", std::nullopt}, {"++5", std::nullopt},
      {"+", std::nullopt},   {"-", std::nullopt},   {"", std::nullopt},    {"  ", std::nullopt},
      {"1.5", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"12a", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(parseInt32(c.text), c.value) << '"' << c.text << '"';
}

// Stricter than parseInt32: a leading blank or plus sign, which that one takes, gives nullopt
// here. 18446744073709551615 is 2^64 - 1, so the next number has to fail instead of wrapping to 0.
TEST(Text, ParseUint64TakesDigitsOnly) {
  struct Case {
    const char* text;
    std::optional<uint64_t> value;
  } cases[] = {
      {"0", 0u}, {"18446744073709551615", UINT64_MAX}, {"18446744073709551616", std::nullopt},
      {"99999999999999999999999", std::nullopt}, {"+1", std::nullopt}, {"-1", std::nullopt},
      {" 1", std::nullopt}, {"", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(parseUint64(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace cy
