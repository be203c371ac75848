#include "locations/campus/teaching.hpp"

#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

constexpr int32_t kMajorCoursesFrom = 28;  // the turn major courses begin

const Place kPlace = {
    screen::kTeaching,
    {{"JichukeButton", "ZhuanyekeButton", "FanhuiButton", "SuibianzouzouButton"}},
    {"YimengImage", "ShijianPanel", "MeijingleText", "Jichuke1Text", "Jichuke2Text", "Jichuke3Text",
     "Zhuanyeke0Text", "Zhuanyeke1Text", "Zhuanyeke2Text", "Zhuanyeke3Text", "Suibianzouzou1Text",
     "Suibianzouzou2Text", "Suibianzouzou3Text"},
    {"YimengImage", "ShijianPanel"},
    {
        Offer("JichukeButton", {pay(power, 1, "MeijingleText")}, {},
              tenths({"Jichuke3Text", {{tech, -1}, {heart, -2}}}, {"Jichuke2Text", {{tech, 2}, {heart, 1}}},
                     {"Jichuke1Text", {{tech, 1}, {heart, -2}}}))
            .drawing(9),
        Offer(
            "ZhuanyekeButton",
            {gate(time, Op::Lt, kMajorCoursesFrom, "Zhuanyeke0Text"), pay(power, 1, "MeijingleText")}, {},
            tenths({"Zhuanyeke3Text", {{tech, -1}, {heart, -2}}}, {"Zhuanyeke2Text", {{tech, 3}, {heart, 1}}},
                   {"Zhuanyeke1Text", {{tech, 2}, {heart, -2}}}))
            .drawing(9),
        Offer("SuibianzouzouButton", {pay(power, 1, "MeijingleText")}, {},
              tenths({"Suibianzouzou3Text", {{heart, -1}}}, {"Suibianzouzou2Text", {{heart, 2}}},
                     {"Suibianzouzou1Text", {{heart, 1}}}))
            .drawing(9),
    },
};
const Listed kListed(kPlace);
}  // namespace

Jiaoxueloumain::Jiaoxueloumain(Context& cx) : loc_(cx, kPlace) {}

}  // namespace cy
