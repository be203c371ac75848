#include "locations/town/ktv.hpp"

#include <string>

#include "screens/effect_lines.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

// Who comes along: everyone at affection 5 or more, named in the message in this order; each
// one's affection grows by kGuestLove.
constexpr int32_t kGuestLove = 1;
struct Guest {
  Field love;
  const char* name;
  const char* picture;
};
const Guest kGuests[] = {{love_fengxiao, "枫晓 ", "FengxiaoImage"},
                         {love_xueling, "雪凌 ", "XuelingImage"},
                         {love_qinyi, "秦依 ", "QinyiImage"},
                         {love_qinyu, "秦宇", "QinyuImage"}};

bool nobodyClose(const PlayerState& s) {
  for (const Guest& g : kGuests)
    if (s.*g.love > 4) return false;
  return true;
}

// Refusals of the invitation in order money, nobody close enough, energy.
const Place kPlace = {
    screen::kKtv,
    {{"YaoqingButton", "ZijichangButton", "FanhuiButton", "PhoneButton"}},
    {"ShijianPanel", "YimengImage", "YimengtouImage", "FengxiaoImage", "FengxiaotouImage", "XuelingImage",
     "XuelingtouImage", "QinyiImage", "QinyitouImage", "QinyuImage", "QinyutouImage", "Yaoqing1Text",
     "MeiqianleText", "RenyuanchaText", "MeijingleText", "ZijichangText"},
    {"ShijianPanel", "YimengImage"},
    {
        Offer("YaoqingButton",
              {pay(money, 500, {"MeiqianleText", "YimengtouImage"}),
               rule(nobodyClose, "nobody above affection 4", {"RenyuanchaText", "YimengtouImage"},
                    "需有人{love}5"),
               pay(power, 2, {"MeijingleText", "YimengtouImage"})},
              {{heart, 3}}, {{"Yaoqing1Text"}})
            .inCode("好友{love}+1"),
        Offer("ZijichangButton", {pay(money, 100, "MeiqianleText"), pay(power, 1, "MeijingleText")},
              {{meili, 1}, {heart, -1}}, {{"ZijichangText"}})
            .opens({"ShijianPanel", "YimengImage", "YimengtouImage"}),
    },
    {"YaoqingxiangxiText"},
};
const Listed kListed(kPlace);
}  // namespace

TangtangKTVmain::TangtangKTVmain(Context& cx) : loc_(cx, kPlace) {
  // The invitation's note: the row, and each guest's affection.
  checkEffectLines(cx.ui.data(), [this] {
    std::vector<Effects> ways;
    for (const Guest& g : kGuests) {
      ways.push_back(effectsOf(loc_.row("YaoqingButton"), 0));
      ways.back().push_back({g.love, kGuestLove});
    }
    return std::vector<StatedBy>{{"Yaoqing1Note", ways}};
  });
}

void TangtangKTVmain::opened() {
  loc_.open();
  loc_.el("YaoqingButton").onClick([this] { onYaoqing(); });
}

void TangtangKTVmain::onYaoqing() {
  const Offer& o = loc_.row("YaoqingButton");
  loc_.begin(o);
  if (loc_.refuse(o)) return;
  PlayerState& s = loc_.st;
  std::string text = "你邀请了";
  for (const Guest& g : kGuests) {
    if (s.*g.love < 5) continue;
    text += g.name;
    s.*g.love = wrapAdd(s.*g.love, kGuestLove);
    loc_.el(g.picture).show();
  }
  text += "你们玩得很开心";
  loc_.cx.ui.text("YaoqingxiangxiText").setText(text);
  loc_.settle(o);
}

}  // namespace cy
