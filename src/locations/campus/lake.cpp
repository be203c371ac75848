// The lake: a walk for 1 energy; mostly a calmer mood, sometimes a chance meeting.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {

// Draws 0 to 19; each walk covers the draws up to its number from the previous walk's on.
extern const Place lake = {
    .offers{
        Offer("SanbuButton", {pay(power, 1, "MeijingleText")}, {},
              {
                  {{"Sanbu2Text", "FengxiaoImage"}, {{love_fengxiao, 1}}, 0},
                  {{"Sanbu4Text", "QinyiImage"}, {{love_qinyi, 1}}, 3},
                  {{"Sanbu3Text", "XuelingImage"}, {{love_xueling, 1}}, 5},
                  {"Sanbu1Text", {{heart, 1}}, 6},
                  {{"Sanbu5Text", "QinyuImage"}, {{love_qinyu, 1}}, 9},
                  {"Sanbu1Text", {{heart, 1}}, 19},
              }),
    },
    .entry = {screen::kLake, "Qingyanghumain", {screen::kTownMap, "QingyanghuButton"}},
    .pages = {{"SanbuButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "MeijingleText", "Sanbu1Text", "Sanbu2Text", "Sanbu3Text",
                 "Sanbu4Text", "Sanbu5Text", "FengxiaoImage", "QinyiImage", "XuelingImage", "QinyuImage"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
