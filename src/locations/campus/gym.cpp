// The gym: a workout, personal coaching and a paid shift, 2 energy each, with a drawn outcome.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {

extern const Place gym = {
    .offers{
        Offer("SuibianlianlianButton", {pay(power, 2, "MeijingleText"), pay(money, 100, "MeiqianleText")}, {},
              tenths({"Suibianlianlian3Text", {{meili, -1}, {heart, -1}}},
                     {"Suibianlianlian2Text", {{meili, 2}, {heart, 1}}},
                     {"Suibianlianlian1Text", {{meili, 1}, {heart, -1}}})),
        Offer("SijiaofudaoButton", {pay(power, 2, "MeijingleText"), pay(money, 500, "MeiqianleText")}, {},
              tenths({"Sijiaofudao3Text", {{meili, 1}}}, {"Sijiaofudao2Text", {{meili, 6}, {heart, 2}}},
                     {"Sijiaofudao1Text", {{meili, 3}, {heart, 1}}})),
        Offer("JianzhiButton", {pay(power, 2, "MeijingleText"), gate(meili, Op::Lt, 16, "Jianzhi0Text")}, {},
              tenths({"Jianzhi3Text", {{meili, -1}, {heart, -2}, {money, 100}}},
                     {"Jianzhi2Text", {{meili, 1}, {money, 300}}},
                     {"Jianzhi1Text", {{heart, -2}, {money, 200}}})),
    },
    .entry = {screen::kGym, "Jianshenfangmain", {screen::kTownMap, "JianshenfangButton"}},
    .pages = {{"SuibianlianlianButton", "SijiaofudaoButton", "JianzhiButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "MeijingleText", "MeiqianleText", "Suibianlianlian1Text",
                 "Suibianlianlian2Text", "Suibianlianlian3Text", "Sijiaofudao1Text", "Sijiaofudao2Text",
                 "Sijiaofudao3Text", "Jianzhi0Text", "Jianzhi1Text", "Jianzhi2Text", "Jianzhi3Text"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
