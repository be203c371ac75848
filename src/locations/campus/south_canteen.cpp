#include "locations/campus/south_canteen.hpp"

#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {
namespace {
using namespace field;

// Both meals: the price, then at most three meals a turn.
Offer meal(const char* button, int32_t price, const char* eaten, std::vector<Change> gains) {
  gains.insert(gains.begin(), {{food, 1}, {heart, 1}});
  return {button,
          {pay(money, price, "MeiqianleText"), gate(food, Op::Ge, kMealsPerTurn, "ChibaoleText")},
          gains,
          {{eaten}}};
}

const Place kPlace = {
    screen::kSouthCanteen,
    {{"YingyangkuaicanButton", "XuanzhuanxiaohuoguoButton", "FanhuiButton"}},
    {"ShijianPanel", "YimengImage", "MeiqianleText", "ChibaoleText", "YingyangkuaicanText",
     "XuanzhuanxiaohuoguoText"},
    {"ShijianPanel", "YimengImage"},
    {
        meal("YingyangkuaicanButton", 100, "YingyangkuaicanText", {}),
        meal("XuanzhuanxiaohuoguoButton", 200, "XuanzhuanxiaohuoguoText", {{meili, 1}, {power, 1}}),
    },
};
const Listed kListed(kPlace);
}  // namespace

Nanshitangmain::Nanshitangmain(Context& cx) : loc_(cx, kPlace) {}

}  // namespace cy
