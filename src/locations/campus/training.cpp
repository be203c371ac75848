#include "locations/campus/training.hpp"

#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

const Place kPlace = {
    screen::kTraining,
    {{"ZixiButton", "MingshifudaoButton", "FanhuiButton"}},
    {"ShijianPanel", "YimengImage", "MeijingleText", "MeiqianleText", "Zixi1Text", "Zixi2Text", "Zixi3Text",
     "Mingshifudao1Text", "Mingshifudao2Text", "Mingshifudao3Text"},
    {"ShijianPanel", "YimengImage"},
    {
        Offer("ZixiButton", {pay(power, 2, "MeijingleText")}, {},
              tenths({"Zixi3Text", {{tech, -1}, {heart, -2}}}, {"Zixi2Text", {{tech, 2}, {heart, 1}}},
                     {"Zixi1Text", {{tech, 1}, {heart, -2}}}))
            .drawing(9),
        Offer("MingshifudaoButton", {pay(power, 1, "MeijingleText"), pay(money, 200, "MeiqianleText")}, {},
              tenths({"Mingshifudao3Text", {{heart, -2}}}, {"Mingshifudao2Text", {{tech, 4}, {heart, 1}}},
                     {"Mingshifudao1Text", {{tech, 2}, {heart, -1}}}))
            .drawing(9),
    },
};
const Listed kListed(kPlace);
}  // namespace

Peixunjigoumain::Peixunjigoumain(Context& cx) : loc_(cx, kPlace) {}

}  // namespace cy
