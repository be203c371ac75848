// The restaurant: three meals, a word with the owner and a paid shift.
#include "screens/offer.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy::places {

// Meals: money first, then energy (only the tiring children's meal), then fullness.
extern const Place restaurant = {
    .offers{
        Offer("ErtongcanButton",
              {pay(money, 50, "MeiqianleText"), pay(power, 1, "MeijingleText"),
               gate(food, Op::Ge, kMealsPerTurn, "ChibaoleText")},
              {{food, 1}}, {{"ErtongcanText"}}),
        Offer("DingshiButton",
              {pay(money, 200, "MeiqianleText"), gate(food, Op::Ge, kMealsPerTurn, "ChibaoleText")},
              {{food, 1}, {power, 1}, {heart, 1}}, {{"DingshiText"}}),
        Offer("HaixiantaocanButton",
              {pay(money, 1000, "MeiqianleText"), gate(food, Op::Ge, kMealsPerTurn, "ChibaoleText")},
              {{food, 1}, {power, 2}, {heart, 2}, {tech, 1}, {meili, 1}}, {{"HaixiantaocanText"}}),
        Offer("ZhaolaobanButton",
              {pay(power, 1, "MeijingleText"), gate(food, Op::Ge, kMealsPerTurn, "Zhaolaoban3Text"),
               gate(tech, Op::Lt, 50, "Zhaolaoban2Text")},
              {{tech, 1}, {food, 2}, {heart, 1}}, {{"Zhaolaoban1Text"}}),
        Offer("JianzhiButton", {pay(power, 2, "MeijingleText"), gate(tech, Op::Lt, 16, "Jianzhi0Text")}, {},
              tenths({"Jianzhi3Text", {{money, 100}, {heart, -2}, {tech, -1}}},
                     {"Jianzhi2Text", {{money, 300}, {tech, 1}}},
                     {"Jianzhi1Text", {{money, 200}, {heart, -2}}})),
    },
    .entry = {screen::kRestaurant, "Kcanguanmain", {screen::kTownMap, "KcanguanButton"}},
    .pages = {{"ErtongcanButton", "DingshiButton", "HaixiantaocanButton", "ZhaolaobanButton", "JianzhiButton",
               "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "MeiqianleText", "ChibaoleText", "HaixiantaocanText",
                 "DingshiText", "ErtongcanText", "MeijingleText", "Zhaolaoban1Text", "Zhaolaoban2Text",
                 "Zhaolaoban3Text", "Jianzhi0Text", "Jianzhi1Text", "Jianzhi2Text", "Jianzhi3Text"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
