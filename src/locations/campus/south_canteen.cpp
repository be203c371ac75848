// The south canteen: two meals, at most three meals a turn.
#include "screens/offer.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy::places {
namespace {

// Both meals: the price, then at most three meals a turn.
Offer meal(const char* button, int32_t price, const char* eaten, std::vector<Change> gains) {
  // Food goes into each meal's gains because the gate below counts it. The gate uses Ge rather
  // than Eq since the north canteen's dinner adds 2 at once and can jump past the limit.
  gains.insert(gains.begin(), {{food, 1}, {heart, 1}});
  return {button,
          {pay(money, price, "MeiqianleText"), gate(food, Op::Ge, kMealsPerTurn, "ChibaoleText")},
          gains,
          {{eaten}}};
}

}  // namespace

extern const Place southCanteen = {
    .offers{
        meal("YingyangkuaicanButton", 100, "YingyangkuaicanText", {}),
        meal("XuanzhuanxiaohuoguoButton", 200, "XuanzhuanxiaohuoguoText", {{meili, 1}, {power, 1}}),
    },
    .entry = {screen::kSouthCanteen, "Nanshitangmain", {screen::kCampusMap, "NanshitangButton"}},
    .pages = {{"YingyangkuaicanButton", "XuanzhuanxiaohuoguoButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "MeiqianleText", "ChibaoleText", "YingyangkuaicanText",
                 "XuanzhuanxiaohuoguoText"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
