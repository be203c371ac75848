#include "locations/town/hospital.hpp"

#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

// The price is asked before the diagnosis: without the money the player never hears it.
const Place kPlace = {
    screen::kHospital,
    {{"GanmaoButton", "FeiyanButton", "FanhuiButton"}},
    {"ShijianPanel", "YimengImage", "MeiqianleText", "MeishengbingText", "GanmaozhihaoText",
     "FeiyanzhihaoText"},
    {"ShijianPanel", "YimengImage"},
    {
        Offer("GanmaoButton", {pay(money, 200, "MeiqianleText"), gate(ganmao, Op::Eq, 0, "MeishengbingText")},
              {setTo(ganmao, 0)}, {{"GanmaozhihaoText"}}),
        Offer("FeiyanButton", {pay(money, 500, "MeiqianleText"), gate(feiyan, Op::Eq, 0, "MeishengbingText")},
              {setTo(feiyan, 0)}, {{"FeiyanzhihaoText"}}),
    },
};
const Listed kListed(kPlace);
}  // namespace

Yiyuanmain::Yiyuanmain(Context& cx) : loc_(cx, kPlace) {}

}  // namespace cy
