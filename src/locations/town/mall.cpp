// The shopping mall: three goods for 500 each, and wandering, which may meet a heroine.
#include "screens/effect_lines.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"

namespace cy {

CY_DECLARE_PLACE(mall)

namespace {
using namespace field;

constexpr int32_t kGoodPrice = 500;
constexpr int32_t kAuthorsTalk = 1;  // the energy the author's stories take

// The walnut drink and the perfume need and cost 1 energy once a company exists.
bool companyTired(const PlayerState& s) { return s.kaigongsi >= 1 && s.power <= 0; }
// Gives the index of the outcome in good(): 1 carries the energy cost, 0 does not. It tests the
// same company condition as companyTired(), so the cost applies just where the energy was tested.
size_t tiring(const PlayerState& s, int32_t) { return s.kaigongsi >= 1 ? 1 : 0; }

Offer good(const char* button, Field gains, const char* text) {
  return Offer(button,
               {pay(money, kGoodPrice, "MeiqianleText"),
                rule(companyTired, "a company and no energy", "MeijingleText", "", "需{power}1")},
               {{gains, 3}}, {{text}, {text, {{power, -1}}}})
      .picking(tiring);
}

// A heroine the stroll may meet: her pictures, the meeting and the shopping together.
struct Heroine {
  Field love;
  const char* full;
  const char* head;
  const char* meeting;
  const char* shopping;
};
const Heroine kHeroines[] = {
    {love_fengxiao, "FengxiaoImage", "FengxiaoTouImage", "Suibianguangguang1", "Fengxiao_TshangchengText"},
    {love_xueling, "XuelingImage", "XuelingtouImage", "Suibianguangguang2", "Xueling_TshangchengText"},
    {love_qinyi, "QinyiImage", "QinyitouImage", "Suibianguangguang3", "Qinyi_TshangchengText"},
};

// Lists all three meeting texts, so an answer can clear the meeting without knowing who was met.
const Names kMeeting = {"PeiButton", "BupeiButton", "Suibianguangguang1", "Suibianguangguang2",
                        "Suibianguangguang3"};
const Names kYimeng = {"YimengImage", "YimengtouImage"};

class Tshangchengmain : public Behaviour {
 public:
  explicit Tshangchengmain(Context& cx) : loc_(cx, places::mall) {
    loc_.handle("SuibianguangguangButton", [this](const Offer& o) { stroll(o); });
    loc_.el("PeiButton").onClick([this] { onPei(); });
    loc_.el("BupeiButton").onClick([this] { onBupei(); });
    checkEffectLines(cx.ui.data(), [] {
      return std::vector<StatedBy>{{"ZuozheText", {{{power, -kAuthorsTalk}}}}};
    });
  }
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

  int32_t ouyu = 0;  // the heroine met: 1 Fengxiao, 2 Xueling, 3 Qinyi

 private:
  void stroll(const Offer& o) {
    const int32_t r = loc_.draw(0, 9);
    if (r == 0) return meet(1);
    if (r <= 2) return meet(2);
    if (r >= 7) return meet(3);
    loc_.settle(o);
  }

  // A meeting changes nothing yet: the choice waits for PeiButton or BupeiButton.
  void meet(int32_t who) {
    const Heroine& h = kHeroines[who - 1];
    loc_.show({"PeiButton", "BupeiButton", h.full, h.head, h.meeting});
    ouyu = who;
  }

  void onPei() {
    const Offer& o = loc_.row("PeiButton");
    loc_.hide(kMeeting);
    if (loc_.refuse(o)) {
      hideHeroines();
      loc_.show(kYimeng);
    } else if (ouyu >= 1 && ouyu <= 3) {
      loc_.settle(o, static_cast<size_t>(ouyu - 1));
      ouyu = 0;
    } else {
      loc_.done();
    }
  }

  // Leaving her be: the author turns up instead.
  void onBupei() {
    PlayerState& s = loc_.st;
    loc_.hide(kMeeting);
    hideHeroines();
    loc_.show({"ZuozheImage", "ZuozheText", "ZuozhetouImage"});
    s.power = wrapSub(s.power, kAuthorsTalk);
    loc_.save();
    loc_.done();
  }

  void hideHeroines() {
    for (const Heroine& h : kHeroines) loc_.hide({h.full, h.head});
  }

  Location loc_;
};

}  // namespace

const Place places::mall = {
    .offers{
        good("QigehetaoButton", tech, "QigehetouText"),
        good("XiangshuiButton", meili, "XiangshuiText"),
        Offer("XianhuaButton", {pay(money, kGoodPrice, "MeiqianleText")}, {{xianhua, 1}}, {{"XianhuaText"}}),
        // Draws 0 to 9: 0 Fengxiao, 1-2 Xueling, 3-6 a stroll alone, 7-9 Qinyi.
        Offer("SuibianguangguangButton", {pay(power, 1, {"MeijingleText", "YimengImage", "YimengtouImage"})},
              {{heart, 1}}, {{{"Suibianguangguang4", "YimengImage", "YimengtouImage"}}})
            .opens({"ShijianPanel"})
            .inCode("可能偶遇"),
        // Shopping with the heroine met; her affection comes from the outcome of her number.
        Offer("PeiButton", {pay(money, 200, "MeiqianleText")}, {{power, -1}},
              {{{"YimengImage", "Fengxiao_TshangchengText"}, {{love_fengxiao, 2}}},
               {{"YimengImage", "Xueling_TshangchengText"}, {{love_xueling, 2}}},
               {{"YimengImage", "Qinyi_TshangchengText"}, {{love_qinyi, 2}}}})
            .inCode(),
    },
    .entry = {screen::kMall, "Tshangchengmain", {screen::kTownMap, "TshangchengButton"}},
    .screen = make<Tshangchengmain>(),
    .pages = {{"QigehetaoButton", "XiangshuiButton", "XianhuaButton", "SuibianguangguangButton",
               "FanhuiButton"}},
    .messages = {"ShijianPanel",
                 "YimengImage",
                 "YimengtouImage",
                 "MeiqianleText",
                 "MeijingleText",
                 "QigehetouText",
                 "XiangshuiText",
                 "XianhuaText",
                 "Suibianguangguang4",
                 "Fengxiao_TshangchengText",
                 "Xueling_TshangchengText",
                 "Qinyi_TshangchengText",
                 "ZuozheImage",
                 "ZuozheText",
                 "ZuozhetouImage",
                 "FengxiaoImage",
                 "FengxiaoTouImage",
                 "XuelingImage",
                 "XuelingtouImage",
                 "QinyiImage",
                 "QinyitouImage"},
    .opening = {"ShijianPanel", "YimengImage", "YimengtouImage"},
    .code = {"QinyuImage", "BupeiButton"},
};

}  // namespace cy
