// The north canteen: club dinners by invitation and a part-time job.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {
namespace {

// A stat of 14 is refused and 15 accepted. The poorest shift takes 1 from both stats, so someone
// at exactly 15 can fall below the limit by working.
constexpr int32_t kMinSkill = 15;  // tech and meili the job asks for

}  // namespace

extern const Place northCanteen = {
    .offers{
        Offer("ShetuanjucanButton",
              {pay(power, 2, "MeijingleText"), pay(money, 200, "MeiqianleText"),
               gate(shetuanjucan, Op::Eq, 0, "MeiyouyaoqingText")},
              {{food, 2}, {tech, 5}, {meili, 5}, {shetuanjucan, -1}}, {{"JieshouyaoqingText"}}),
        Offer("JianzhiButton",
              {pay(power, 2, "MeijingleText"), gate(tech, Op::Lt, kMinSkill, "JianzhibudabiaoText"),
               gate(meili, Op::Lt, kMinSkill, "JianzhibudabiaoText")},
              {},
              tenths({"JianzhiyibanText", {{money, 200}, {heart, -2}, {tech, -1}, {meili, -1}}},
                     {"JianzhihenhaoText", {{money, 500}, {tech, 1}, {meili, 1}}},
                     {"JianzhibucuoText", {{money, 300}, {heart, -2}}})),
    },
    .entry = {screen::kNorthCanteen, "Beishitangmain", {screen::kCampusMap, "BeishitangButton"}},
    .pages = {{"FanhuiButton", "ShetuanjucanButton", "JianzhiButton"}},
    .messages = {"YimengImage", "ShijianPanel", "JieshouyaoqingText", "MeijingleText", "MeiqianleText",
                 "MeiyouyaoqingText", "JianzhibudabiaoText", "JianzhibucuoText", "JianzhihenhaoText",
                 "JianzhiyibanText"},
    .opening = {"ShijianPanel", "YimengImage"},
};

}  // namespace cy::places
