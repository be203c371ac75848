// The cinema: a film with a friend (chosen on the invitation card) or alone.
#include "locations/town/friends.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"

namespace cy {

CY_DECLARE_PLACE(cinema)

namespace {
using namespace field;

// The names of one guest on the invitation card.
struct Guest {
  const char* button;
  const char* full;
  const char* head;
  const char* declines;
  const char* stageOne;
  const char* stageTwo;
  const char* invited;  // gone with the rival
};

const Names kCard = {"YaoqingshuiImage", "PhoneButton"};

// A film together, with anyone: 2 energy, 500 for both tickets, +3 mood.
const std::vector<Change> kFilm = {{power, -2}, {heart, 3}, {money, -500}};

std::vector<Change> withFilm(std::vector<Change> c) {
  c.insert(c.end(), kFilm.begin(), kFilm.end());
  return c;
}

// A heroine declines at affection 4 or less; otherwise a draw of 0 to 4, where 2 to 4 mean she
// went with the rival when he is closer to her. A film together: +2 affection, +4 from 50 on.
Offer heroine(const Guest& g, Field love, Field rivalLove) {
  return Offer(g.button, {gate(love, Op::Le, 4, g.declines)}, {},
               {{{g.invited, "QinyuzuoImage"}, {{heart, -1}, {power, -1}}},
                {{"YimengImage", g.stageOne}, withFilm({{love, 2}})},
                {{"YimengImage", g.stageTwo}, withFilm({{love, 4}})}})
      .drawing(4)
      .picking([love, rivalLove](const PlayerState& s, int32_t r) -> size_t {
        if (r >= 2 && s.*rivalLove > s.*love) return 0;
        return s.*love <= 49 ? 1 : 2;
      })
      .hides(kCard)
      .opens({"ShijianPanel", g.full, g.head});
}

const Guest kFengxiao = {"FengxiaoButton",        "FengxiaoImage",         "FengxiaotouImage",
                         "FengxiaojujueText",     "FengxiaoyijieduanText", "FengxiaoerjieduanText",
                         "FengxiaobeiyaoqingText"};
const Guest kXueling = {"XuelingButton",        "XuelingImage",         "XuelingtouImage",
                        "XuelingjujueText",     "XuelingyijieduanText", "XuelingerjieduanText",
                        "XuelingbeiyaoqingText"};
const Guest kQinyi = {"QinyiButton",        "QinyiImage",         "QinyitouImage",      "QinyijujueText",
                      "QinyiyijieduanText", "QinyierjieduanText", "QinyibeiyaoqingText"};

// Passing the invitation's tests brings up the card; a refusal is a message as usual, and the
// phone goes with it.
class DaDyingyuanmain : public Behaviour {
 public:
  explicit DaDyingyuanmain(Context& cx) : loc_(cx, places::cinema) {
    loc_.handle(
        "YaoqinghaoyouButton", [this](const Offer& o) { loc_.show(o.outcomes[0].shown); },
        [this] { declined(); });
  }
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  void declined() {
    loc_.el("PhoneButton").hide();
    loc_.show({"ShijianPanel", "YimengImage", "YimengtouImage"});
  }
  Location loc_;
};

}  // namespace

// Money and energy are tested by the invitation only; the film picked afterwards spends
// without testing. The solo ticket's gate is 500 although it costs 100.
const Place places::cinema = {
    .offers{
        Offer("YaoqinghaoyouButton",
              {gate(money, Op::Lt, 500, "MeiqianleText"), gate(power, Op::Le, 1, "MeijingleText"),
               rule(nobodyReaches<5>, "nobody above affection 4", "RenyuanchaText", "需有人{love}5")},
              {}, {{"YaoqingshuiImage"}})
            .hides({"YaoqinghaoyouButton", "ZijikanButton", "FanhuiButton"})
            .inCode(),
        heroine(kFengxiao, love_fengxiao, qinyu_love_fengxiao),
        heroine(kXueling, love_xueling, qinyu_love_xueling),
        heroine(kQinyi, love_qinyi, qinyu_love_qinyi),
        // Qinyu: no rival and no draw; the film moves the rival's own affections.
        Offer(
            "QinyuButton", {gate(love_qinyu, Op::Le, 4, "QinyujujueText")}, kFilm,
            {{{"YimengImage", "QinyuyijieduanText"},
              {{love_qinyu, 2}, {qinyu_love_fengxiao, -1}, {qinyu_love_xueling, -1}, {qinyu_love_qinyi, 1}}},
             {{"YimengImage", "QinyuerjieduanText"},
              {{love_qinyi, 2}, {love_qinyu, 2}, {qinyu_love_qinyi, -1}}}})
            .picking([](const PlayerState& s, int32_t) -> size_t { return s.love_qinyu <= 49 ? 0 : 1; })
            .hides(kCard)
            .opens({"ShijianPanel", "QinyuImage", "QinyutouImage"}),
        Offer("ZijikanButton", {gate(money, Op::Lt, 500, "MeiqianleText"), pay(power, 2, "MeijingleText")},
              {{money, -100}, {heart, 2}}, {{"YimengzijikanText"}})
            .opens({"ShijianPanel", "YimengImage", "YimengtouImage"}),
    },
    .entry = {screen::kCinema, "DaDyingyuanmain", {screen::kTownMap, "DaDyingyuanButton"}},
    .screen = make<DaDyingyuanmain>(),
    .pages = {{"YaoqinghaoyouButton", "ZijikanButton", "FanhuiButton", "PhoneButton"}},
    .messages = {"ShijianPanel",
                 "YimengImage",
                 "YimengtouImage",
                 "MeiqianleText",
                 "MeijingleText",
                 "RenyuanchaText",
                 "QinyuzuoImage",
                 "YimengzijikanText",
                 "FengxiaoImage",
                 "FengxiaotouImage",
                 "FengxiaojujueText",
                 "FengxiaoyijieduanText",
                 "FengxiaoerjieduanText",
                 "FengxiaobeiyaoqingText",
                 "XuelingImage",
                 "XuelingtouImage",
                 "XuelingjujueText",
                 "XuelingyijieduanText",
                 "XuelingerjieduanText",
                 "XuelingbeiyaoqingText",
                 "QinyiImage",
                 "QinyitouImage",
                 "QinyijujueText",
                 "QinyiyijieduanText",
                 "QinyierjieduanText",
                 "QinyibeiyaoqingText",
                 "QinyuImage",
                 "QinyutouImage",
                 "QinyujujueText",
                 "QinyuyijieduanText",
                 "QinyuerjieduanText"},
    .opening = {},
};

}  // namespace cy
