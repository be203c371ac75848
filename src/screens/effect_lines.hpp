#pragma once
// The effect lines of the messages: what a message says its action did ("金钱 -100，体力 -2，
// 魅力 +1"), read with the terms' words and checked against what the action does, when the
// screens are built at start-up. A message that states an effect its row does not give, states
// one wrongly, or leaves out one its row gives, stops the game with its file and name; a message
// that states nothing is fine. Every message that states an effect must be read so: one that
// no row or code checks is a fault too (checkEveryEffectLineRead).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/offer.hpp"

namespace cy {

class ScreenCatalog;
struct ScreenData;

// What a change does to one field: adds an amount (times another field's value: "金钱 +魅力×30").
struct Effect {
  Field field;
  int64_t amount;
  Field per = nullptr;
  bool operator==(const Effect&) const = default;
};
using Effects = std::vector<Effect>;

// What a row's outcome does to the fields, as settling it does: the payments, the outcome's
// changes and the row's own, summed per field (a field it sets to a value is left out).
Effects effectsOf(const Offer& offer, size_t outcome);
Effects effectsOf(const std::vector<Change>& changes);

// One effect phrase of a text, as written.
struct StatedEffect {
  std::string word;  // "体力", "枫晓好感", "好感" (hers), "好感各" (each one's)
  int64_t amount = 0;
  std::string per;  // "魅力" in "金钱 +魅力×30"
};
// The effect phrases of a text: a stat's word, a sign (+, -, the full-width ones, −) and an
// amount (digits, full-width too, 万 for ten thousands, or a stat's word × digits). A phrase
// whose word is none of the terms' is a fault (a stat renamed in the terms but not in the text);
// `fault` says it, else it is "".
struct EffectReading {
  std::vector<StatedEffect> effects;
  std::string fault;
};
EffectReading readEffects(std::string_view text);

// "" when the text states no effect, or what its action gives in each of `ways` (a message
// shown for several outcomes): every amount it states is the one given, and it leaves out none
// of the stat bar's five or the affections that every way gives (savings, flowers and the
// rival's own affections may go unsaid); else the fault in words.
std::string effectFault(std::string_view text, const std::vector<Effects>& ways);

// Checks the message's text, and the texts its Variants component words it with, against what
// its action gives (one of `ways`), and notes it as read; a fault throws ScreenDataError with the
// file and the element's name.
void checkEffectLine(const ScreenData& data, std::string_view element, const std::vector<Effects>& ways);

// A message and what the code that shows it gives (one of the ways, for a message shown for
// several).
struct StatedBy {
  std::string_view message;
  std::vector<Effects> ways;
};
// The messages of a screen whose code, not a row, makes the change, as `messages` lists them:
// checked once per screen data (a screen's class calls it at every opening).
void checkEffectLines(const ScreenData& data, const std::function<std::vector<StatedBy>()>& messages);

// After every screen was built: a message of the catalog that states an effect and that no check
// read is a fault (ScreenDataError with its file and name).
void checkEveryEffectLineRead(const ScreenCatalog& catalog);

}  // namespace cy
