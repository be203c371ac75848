#include "locations/campus/stadium.hpp"

#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

const Place kPlace = {
    screen::kStadium,
    {{"JianshenButton", "YouyongButton", "SuibianzouzouButton", "FanhuiButton"}},
    {"ShijianPanel", "YimengImage", "MeijingleText", "JianshenText", "YouyongText", "MeiqianleText",
     "SuibianzouzouText"},
    {"ShijianPanel", "YimengImage"},
    {
        Offer("JianshenButton", {pay(power, 1, "MeijingleText")}, {{heart, -1}, {meili, 1}},
              {{"JianshenText"}}),
        Offer("YouyongButton", {pay(power, 1, "MeijingleText"), pay(money, 100, "MeiqianleText")},
              {{heart, 1}, {meili, 1}}, {{"YouyongText"}}),
        Offer("SuibianzouzouButton", {pay(power, 1, "MeijingleText")}, {{heart, 1}}, {{"SuibianzouzouText"}}),
    },
};
const Listed kListed(kPlace);
}  // namespace

Tiyuguanmain::Tiyuguanmain(Context& cx) : loc_(cx, kPlace) {}

}  // namespace cy
