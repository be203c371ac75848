// The hospital: a cure for a cold and one for pneumonia.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {

// The price is asked before the diagnosis: without the money the player never hears it.
extern const Place hospital = {
    .offers{
        Offer("GanmaoButton", {pay(money, 200, "MeiqianleText"), gate(ganmao, Op::Eq, 0, "MeishengbingText")},
              {setTo(ganmao, 0)}, {{"GanmaozhihaoText"}}),
        Offer("FeiyanButton", {pay(money, 500, "MeiqianleText"), gate(feiyan, Op::Eq, 0, "MeishengbingText")},
              {setTo(feiyan, 0)}, {{"FeiyanzhihaoText"}}),
    },
    .entry = {screen::kHospital, "Yiyuanmain", {screen::kTownMap, "YiyuanButton"}},
    .pages = {{"GanmaoButton", "FeiyanButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "MeiqianleText", "MeishengbingText", "GanmaozhihaoText",
                 "FeiyanzhihaoText"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
