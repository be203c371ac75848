// The teaching building: courses and a stroll, 1 energy each, with a drawn outcome.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {
namespace {

// The gate refuses turns below this one: 27 still gets the Zhuanyeke0Text message, 28 can attend.
constexpr int32_t kMajorCoursesFrom = 28;  // the turn major courses begin

}  // namespace

extern const Place teaching = {
    .offers{
        Offer("JichukeButton", {pay(power, 1, "MeijingleText")}, {},
              tenths({"Jichuke3Text", {{tech, -1}, {heart, -2}}}, {"Jichuke2Text", {{tech, 2}, {heart, 1}}},
                     {"Jichuke1Text", {{tech, 1}, {heart, -2}}})),
        Offer(
            "ZhuanyekeButton",
            {gate(time, Op::Lt, kMajorCoursesFrom, "Zhuanyeke0Text"), pay(power, 1, "MeijingleText")}, {},
            tenths({"Zhuanyeke3Text", {{tech, -1}, {heart, -2}}}, {"Zhuanyeke2Text", {{tech, 3}, {heart, 1}}},
                   {"Zhuanyeke1Text", {{tech, 2}, {heart, -2}}})),
        Offer("SuibianzouzouButton", {pay(power, 1, "MeijingleText")}, {},
              tenths({"Suibianzouzou3Text", {{heart, -1}}}, {"Suibianzouzou2Text", {{heart, 2}}},
                     {"Suibianzouzou1Text", {{heart, 1}}})),
    },
    .entry = {screen::kTeaching, "Jiaoxueloumain", {screen::kCampusMap, "JiaoxuelouButton"}},
    .pages = {{"JichukeButton", "ZhuanyekeButton", "FanhuiButton", "SuibianzouzouButton"}},
    .messages = {"YimengImage", "ShijianPanel", "MeijingleText", "Jichuke1Text", "Jichuke2Text",
                 "Jichuke3Text", "Zhuanyeke0Text", "Zhuanyeke1Text", "Zhuanyeke2Text", "Zhuanyeke3Text",
                 "Suibianzouzou1Text", "Suibianzouzou2Text", "Suibianzouzou3Text"},
    .opening = {"YimengImage", "ShijianPanel"},
};

}  // namespace cy::places
