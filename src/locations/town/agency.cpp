// The talent agency: signing as an entertainer, then practice, engagements and dates with
// Fengxiao. Each message returns to the button page it came from.
#include "screens/location.hpp"
#include "screens/roster.hpp"

namespace cy {

CY_DECLARE_PLACE(agency)

namespace {
using namespace field;

constexpr int32_t kSigned = 2;  // the signed page, and its dismiss flag
const Names kWithYimeng = {"ShijianPanel", "YimengImage", "YimengtouImage"};

// The contract: a signed protagonist comes back to the signed page.
class Shiwusuomain : public Behaviour {
 public:
  explicit Shiwusuomain(Context& cx) : loc_(cx, places::agency) {
    loc_.handle("QianyueyirenButton", [this](const Offer& o) { sign(o); });
  }
  void opened() override {
    loc_.open();
    if (loc_.st.qianyueyiren == 1) {
      loc_.hide({"QianyueyirenButton", "ZhaofengxiaoButton"});
      loc_.show({"LianxishiButton", "WaichuhuodongButton", "ZhaofengxiaoyuehuiButton"});
    }
  }
  void update() override { loc_.update(); }

 private:
  void sign(const Offer& o) {
    loc_.settle(o);
    loc_.done(kSigned);
  }
  Location loc_;
};

}  // namespace

const Place places::agency = {
    .offers{
        // Signing needs charm 100; the signed page comes back after it.
        Offer("QianyueyirenButton", {gate(meili, Op::Lt, 100, "QianyueshibaiText")},
              {{love_fengxiao, 10}, {qianyueyiren, 1}}, {{"QianyueyirenText"}})
            .inCode(),
        // Draws 0 to 4: a 4 finds her booked when the rival is closer to her.
        Offer("ZhaofengxiaoButton", {gate(power, Op::Lt, 3, "MeijingleText")}, {},
              {{{"BeiyuyueText", "FengxiaoImage", "FengxiaotouImage"}, {{power, -1}, {heart, -1}}},
               {{"ZhaofengxiaoText", "FengxiaoImage", "FengxiaotouImage", "YimengImage"},
                {{love_fengxiao, 1}, {power, -3}, {heart, 1}, {money, 100}}}})
            .drawing(4)
            .picking([](const PlayerState& s, int32_t r) -> size_t {
              return r == 4 && s.qinyu_love_fengxiao > s.love_fengxiao ? 0 : 1;
            })
            .opens({"ShijianPanel"}),
        Offer("LianxishiButton", {pay(power, 2, "MeijingleText")}, {{meili, 5}, {heart, -1}},
              {{"LianxishiText"}})
            .onPage(kSigned),
        // Draws 0 to 9 for the fee per point of charm, paid before the charm grows.
        Offer(
            "WaichuhuodongButton", {pay(power, 5, "MeijingleText")}, {{heart, 1}, {meili, 2}},
            tenths({"Waichuhuodong3Text", {{money, 10, meili}}}, {"Waichuhuodong2Text", {{money, 60, meili}}},
                   {"Waichuhuodong1Text", {{money, 30, meili}}}))
            .onPage(kSigned),
        // From affection 100 on, Fengxiao pays 300 of the 500 and grows one point more fond.
        Offer("ZhaofengxiaoyuehuiButton", {pay(power, 3, "MeijingleText"), pay(money, 500, "MeiqianleText")},
              {{love_fengxiao, 5}, {heart, 3}},
              {{"ZhaofengxiaoyuehuiText"}, {"Zhaofengxiaoyuehui2Text", {{money, 300}, {love_fengxiao, 1}}}})
            .picking([](const PlayerState& s, int32_t) -> size_t { return s.love_fengxiao >= 100 ? 1 : 0; })
            .opens({"ShijianPanel", "FengxiaoImage", "FengxiaotouImage", "YimengImage"})
            .onPage(kSigned),
    },
    .entry = {screen::kAgency, "Shiwusuomain", {screen::kTownMap, "ShiwusuoButton"}},
    .screen = make<Shiwusuomain>(),
    .pages = {{"QianyueyirenButton", "ZhaofengxiaoButton", "FanhuiButton"},
              {"LianxishiButton", "ZhaofengxiaoyuehuiButton", "WaichuhuodongButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "YimengtouImage", "FengxiaoImage", "FengxiaotouImage",
                 "MeijingleText", "MeiqianleText", "QianyueyirenText", "QianyueshibaiText",
                 "ZhaofengxiaoText", "LianxishiText", "Waichuhuodong1Text", "Waichuhuodong2Text",
                 "Waichuhuodong3Text", "ZhaofengxiaoyuehuiText", "Zhaofengxiaoyuehui2Text", "BeiyuyueText"},
    .opening = kWithYimeng,
};

}  // namespace cy
