#pragma once
// What an action button says, read from its row of the place's table and the state, so it can
// never drift from what the action does: a second line of two (what it takes and needs; what it
// gives, the usual outcome marked when it varies), the parts of it the player lacks now, and
// the whole row for the card a long press shows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui.hpp"
#include "screens/offer.hpp"

namespace cy {

// What every success takes and what it needs: "体力-2  金钱-100", "需魅力100", "每回合一次".
std::string priceLabel(const Offer& offer);
// What it gives at this state: the one outcome ("技能+2  心情-1"), or the likeliest with a mark
// that it varies ("技能+1  心情-2 · 时好时坏").
std::string gainLabel(const Offer& offer, const PlayerState& st);

struct OfferLine {
  std::string text;             // the first line, "\n", the second
  std::vector<TextSpan> unmet;  // the parts of text the state does not meet
  std::string unavailable;      // those parts in words; "" when the row can be taken now
};
// width: the badge's width in layout pixels, at its 20 px; a line longer than that is worded
// shorter where it can be.
inline constexpr int kBadgeWidth = 284;  // an action button's: 300 less its border
OfferLine offerLine(const Offer& offer, const PlayerState& st, int width = kBadgeWidth);

// The checks that refuse at this state, a bit each in table order.
uint64_t unmetChecks(const Offer& offer, const PlayerState& st);
// What the second line depends on besides the table: the outcomes the state picks and the
// amounts it sets; equal keys, equal lines.
uint64_t lineKey(const Offer& offer, const PlayerState& st);

// The whole row in words: its checks in order, what it takes, each outcome with its chance.
std::string offerCard(const Offer& offer, const PlayerState& st);

}  // namespace cy
