// The KTV: singing alone, or with everyone close enough.
#include <string>

#include "locations/town/friends.hpp"
#include "screens/effect_lines.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"

namespace cy {

CY_DECLARE_PLACE(ktv)

namespace {
using namespace field;

// Who comes along: everyone at affection 5 or more, named in the message in this order; each
// one's affection grows by kGuestLove.
constexpr int32_t kGuestLove = 1;
// Who comes along: everyone at affection 5 or more, named in the message in this order.
struct Guest {
  Field love;
  const char* name;
  const char* picture;
};
const Guest kGuests[] = {{love_fengxiao, "枫晓 ", "FengxiaoImage"},
                         {love_xueling, "雪凌 ", "XuelingImage"},
                         {love_qinyi, "秦依 ", "QinyiImage"},
                         {love_qinyu, "秦宇", "QinyuImage"}};

// Everyone close enough comes along, and is named in the message.
class TangtangKTVmain : public Behaviour {
 public:
  explicit TangtangKTVmain(Context& cx) : loc_(cx, places::ktv) {
    loc_.handle("YaoqingButton", [this](const Offer& o) { inviteAll(o); });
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
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  void inviteAll(const Offer& o) {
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
  Location loc_;
};

}  // namespace

// Refusals of the invitation in order money, nobody close enough, energy.
const Place places::ktv = {
    .offers{
        Offer("YaoqingButton",
              {pay(money, 500, {"MeiqianleText", "YimengtouImage"}),
               rule(nobodyReaches<5>, "nobody above affection 4", {"RenyuanchaText", "YimengtouImage"},
                    "需有人{love}5"),
               pay(power, 2, {"MeijingleText", "YimengtouImage"})},
              {{heart, 3}}, {{"Yaoqing1Text"}})
            .inCode("好友{love}+1"),
        Offer("ZijichangButton", {pay(money, 100, "MeiqianleText"), pay(power, 1, "MeijingleText")},
              {{meili, 1}, {heart, -1}}, {{"ZijichangText"}})
            .opens({"ShijianPanel", "YimengImage", "YimengtouImage"}),
    },
    .entry = {screen::kKtv, "TangtangKTVmain", {screen::kTownMap, "TangtangKTVButton"}},
    .screen = make<TangtangKTVmain>(),
    .pages = {{"YaoqingButton", "ZijichangButton", "FanhuiButton", "PhoneButton"}},
    .messages = {"ShijianPanel", "YimengImage", "YimengtouImage", "FengxiaoImage", "FengxiaotouImage",
                 "XuelingImage", "XuelingtouImage", "QinyiImage", "QinyitouImage", "QinyuImage",
                 "QinyutouImage", "Yaoqing1Text", "MeiqianleText", "RenyuanchaText", "MeijingleText",
                 "ZijichangText"},
    .opening = {"ShijianPanel", "YimengImage"},
    .code = {"YaoqingxiangxiText"},
};

}  // namespace cy
