// The stadium: a workout, swimming and a stroll, 1 energy each, fixed outcomes.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {

extern const Place stadium = {
    .offers{
        Offer("JianshenButton", {pay(power, 1, "MeijingleText")}, {{heart, -1}, {meili, 1}},
              {{"JianshenText"}}),
        Offer("YouyongButton", {pay(power, 1, "MeijingleText"), pay(money, 100, "MeiqianleText")},
              {{heart, 1}, {meili, 1}}, {{"YouyongText"}}),
        Offer("SuibianzouzouButton", {pay(power, 1, "MeijingleText")}, {{heart, 1}}, {{"SuibianzouzouText"}}),
    },
    .entry = {screen::kStadium, "Tiyuguanmain", {screen::kCampusMap, "TiyuguanButton"}},
    .pages = {{"JianshenButton", "YouyongButton", "SuibianzouzouButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "MeijingleText", "JianshenText", "YouyongText",
                 "MeiqianleText", "SuibianzouzouText"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
