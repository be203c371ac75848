// The amusement park: inviting someone on a date, or answering an invitation.
#include <cstddef>

#include "locations/town/friends.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"

namespace cy {

CY_DECLARE_PLACE(park)

namespace {
using namespace field;

// One character of the choice group, with the messages of its three answers.
struct Partner {
  const char* button;
  Field love;
  Field youleyuan;  // pending invitations from this character
  const char* full;
  const char* head;
  // Shown when the player's own invitation succeeds; answered is its counterpart for a pending
  // one.
  const char* accepted;
  const char* refused;
  const char* answered;
};
const Partner kPartners[] = {
    {"FengxiaoButton", love_fengxiao, youleyuan_fengxiao, "FengxiaoImage", "FengxiaotouImage",
     "Yaoqing_fengxiao", "Fengxiao_jujue", "Yingyao_fengxiao"},
    {"XuelingButton", love_xueling, youleyuan_xueling, "XuelingImage", "XuelingtouImage", "Yaoqing_xueling",
     "Xueling_jujue", "Yingyao_xueling"},
    {"QinyiButton", love_qinyi, youleyuan_qinyi, "QinyiImage", "QinyitouImage", "Yaoqing_qinyi",
     "Qinyi_jujue", "Yingyao_qinyi"},
    {"QinyuButton", love_qinyu, youleyuan_qinyu, "QinyuImage", "QinyutouImage", "Yaoqing_qinyu",
     "Qinyu_jujue", "Yingyao_qinyu"},
};
// Position of Qinyu in kPartners. dates() adds the extra changes at this index, so reordering the
// table means changing this number too.
constexpr size_t kQinyu = 3;

constexpr int32_t kDateAffection = 15;  // a date of the player's own asks this much
bool nobodyInvited(const PlayerState& s) {
  for (const Partner& p : kPartners)
    if (s.*p.youleyuan != 0) return false;
  return true;
}

// A date: +5 affection with the partner; one with Qinyu costs him affection with the heroines.
// An answered invitation is used up.
std::vector<Outcome> dates(bool answering) {
  std::vector<Outcome> out;
  // One outcome for each entry of kPartners, in table order, because choose() passes its table
  // index straight to settle().
  for (size_t i = 0; i < 4; ++i) {
    const Partner& p = kPartners[i];
    std::vector<Change> c = {{p.love, 5}};
    // Uses up one invitation, not all of them: with 2 pending, 1 is left for another day.
    if (answering) c.push_back({p.youleyuan, -1});
    if (i == kQinyu)
      c.insert(c.end(), {{qinyu_love_qinyi, -2}, {qinyu_love_fengxiao, -2}, {qinyu_love_xueling, -2}});
    out.push_back({answering ? p.answered : p.accepted, c});
  }
  return out;
}

// Shown by ask() after a refusal. A choice shows the partner's head picture instead of
// YimengtouImage.
const Names kMessage = {"YimengImage", "YimengtouImage", "ShijianPanel"};

// A day at the park: 4 energy, +5 mood and the tickets.
std::vector<Change> dateCost(int32_t tickets) { return {{power, -4}, {heart, 5}, {money, -tickets}}; }

class Youleyuanmain : public Behaviour {
 public:
  explicit Youleyuanmain(Context& cx) : loc_(cx, places::park) {
    // Either way the choice group comes up; for a date of the player's own, findex says so.
    loc_.handle(
        "YaoqingyuehuiButton", [this](const Offer&) { ask(1); }, [this] { loc_.show(kMessage); });
    loc_.handle(
        "YingyaoButton", [this](const Offer&) { ask(0); }, [this] { loc_.show(kMessage); });
    for (size_t i = 0; i < 4; ++i) loc_.el(kPartners[i].button).onClick([this, i] { choose(i); });
  }
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  void ask(int32_t own) {
    loc_.el("YaoqingshuiButton").show();
    if (own) findex = 1;
  }
  void choose(size_t i) {
    const Partner& p = kPartners[i];
    const PlayerState& s = loc_.st;
    loc_.el("YaoqingshuiButton").hide();
    loc_.show({"ShijianPanel", "YimengImage", p.full, p.head});
    const bool own = findex == 1;
    findex = 0;
    if (own && s.*p.love >= kDateAffection) return loc_.settle(loc_.row("YaoqingyuehuiButton"), i);
    if (own) {
      loc_.el(p.refused).show();
      return loc_.done();
    }
    if (s.*p.youleyuan == 0) {
      loc_.el("MeiyaoqingText").show();
      loc_.save();
      return loc_.done();
    }
    loc_.settle(loc_.row("YingyaoButton"), i);
  }
  Location loc_;
  int32_t findex = 0;  // 1 while the choice group is up for an invitation of our own
};

}  // namespace

// Passing an offer's tests brings up the choice group; the date is paid when a partner is chosen.
const Place places::park = {
    .offers{
        Offer("YaoqingyuehuiButton",
              {gate(power, Op::Le, 3, "MeijingleText"), gate(money, Op::Lt, 1000, "MeiqianleText"),
               rule(nobodyReaches<kDateAffection>, "nobody above affection 14", "RenyuanchaText",
                    "需有人{love}15")},
              dateCost(1000), dates(false))
            .inCode(),
        Offer("YingyaoButton",
              {gate(power, Op::Le, 3, "MeijingleText"), gate(money, Op::Lt, 500, "MeiqianleText"),
               rule(nobodyInvited, "no invitation pending", "MeiyaoqingText", "需有人约你")},
              dateCost(500), dates(true))
            .inCode(),
    },
    .entry = {screen::kPark, "Youleyuanmain", {screen::kTownMap, "YouleyuanButton"}},
    .screen = make<Youleyuanmain>(),
    .pages = {{"YaoqingyuehuiButton", "YingyaoButton", "PhoneButton", "FanhuiButton"}},
    .messages = {"YimengImage",         "YimengtouImage",    "ShijianPanel",     "MeijingleText",
                 "MeiqianleText",       "RenyuanchaText",    "MeiyaoqingText",   "FengxiaoImage",
                 "FengxiaotouImage",    "Yaoqing_fengxiao",  "Fengxiao_jujue",   "Yingyao_fengxiao",
                 "XuelingImage",        "XuelingtouImage",   "Yaoqing_xueling",  "Xueling_jujue",
                 "Yingyao_xueling",     "QinyiImage",        "QinyitouImage",    "Yaoqing_qinyi",
                 "Qinyi_jujue",         "Yingyao_qinyi",     "QinyuImage",       "QinyutouImage",
                 "Yaoqing_qinyu",       "Qinyu_jujue",       "Yingyao_qinyu",    "Guoqingjie_fengxiao",
                 "Guoqingjie_xueling",  "Guoqingjie_qinyi",  "Guoqingjie_qinyu", "Guoqingjie_fengxiao2",
                 "Guoqingjie_xueling2", "Guoqingjie_qinyi2", "Guoqingjie_qinyu2"},
    .opening = {},
    .code = {"YaoqingshuiButton", "FengxiaoButton", "XuelingButton", "QinyiButton", "QinyuButton",
             "QinyuzuoImage"},
};

}  // namespace cy
