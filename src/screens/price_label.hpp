#pragma once
// The small second line of an action button, read from its row of the place's table, so it
// says what the action does: what it takes ("体力 -2  金钱 -100") and what it needs
// ("需魅力 100", "每周一次").
#include <string>

#include "screens/offer.hpp"

namespace cy {

std::string priceLabel(const Offer& offer);

}  // namespace cy
