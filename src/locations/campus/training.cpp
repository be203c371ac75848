// The training institute: self-study or paid tutoring, each with a drawn outcome.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {

extern const Place training = {
    .offers{
        Offer("ZixiButton", {pay(power, 2, "MeijingleText")}, {},
              tenths({"Zixi3Text", {{tech, -1}, {heart, -2}}}, {"Zixi2Text", {{tech, 2}, {heart, 1}}},
                     {"Zixi1Text", {{tech, 1}, {heart, -2}}})),
        Offer("MingshifudaoButton", {pay(power, 1, "MeijingleText"), pay(money, 200, "MeiqianleText")}, {},
              tenths({"Mingshifudao3Text", {{heart, -2}}}, {"Mingshifudao2Text", {{tech, 4}, {heart, 1}}},
                     {"Mingshifudao1Text", {{tech, 2}, {heart, -1}}})),
    },
    .entry = {screen::kTraining, "Peixunjigoumain", {screen::kTownMap, "PeixunzhongxinButton"}},
    .pages = {{"ZixiButton", "MingshifudaoButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "MeijingleText", "MeiqianleText", "Zixi1Text", "Zixi2Text",
                 "Zixi3Text", "Mingshifudao1Text", "Mingshifudao2Text", "Mingshifudao3Text"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
