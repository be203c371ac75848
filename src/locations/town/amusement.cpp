#include "locations/town/amusement.hpp"

#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

// One character of the choice group, with the messages of its three answers.
struct Partner {
  const char* button;
  Field love;
  Field youleyuan;  // pending invitations from this character
  const char* full;
  const char* head;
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
constexpr size_t kQinyu = 3;

bool nobodyClose(const PlayerState& s) {
  for (const Partner& p : kPartners)
    if (s.*p.love > 14) return false;
  return true;
}
bool nobodyInvited(const PlayerState& s) {
  for (const Partner& p : kPartners)
    if (s.*p.youleyuan != 0) return false;
  return true;
}

// A date: +5 affection with the partner; one with Qinyu costs him affection with the heroines.
// An answered invitation is used up.
std::vector<Outcome> dates(bool answering) {
  std::vector<Outcome> out;
  for (size_t i = 0; i < 4; ++i) {
    const Partner& p = kPartners[i];
    std::vector<Change> c = {{p.love, 5}};
    if (answering) c.push_back({p.youleyuan, -1});
    if (i == kQinyu)
      c.insert(c.end(), {{qinyu_love_qinyi, -2}, {qinyu_love_fengxiao, -2}, {qinyu_love_xueling, -2}});
    out.push_back({answering ? p.answered : p.accepted, c});
  }
  return out;
}

const Names kMessage = {"YimengImage", "YimengtouImage", "ShijianPanel"};

// A day at the park: 4 energy, +5 mood and the tickets.
std::vector<Change> dateCost(int32_t tickets) { return {{power, -4}, {heart, 5}, {money, -tickets}}; }

// Passing an offer's tests brings up the choice group; the date is paid when a partner is chosen.
const Place kPlace = {
    screen::kPark,
    {{"YaoqingyuehuiButton", "YingyaoButton", "PhoneButton", "FanhuiButton"}},
    {"YimengImage",         "YimengtouImage",    "ShijianPanel",     "MeijingleText",
     "MeiqianleText",       "RenyuanchaText",    "MeiyaoqingText",   "FengxiaoImage",
     "FengxiaotouImage",    "Yaoqing_fengxiao",  "Fengxiao_jujue",   "Yingyao_fengxiao",
     "XuelingImage",        "XuelingtouImage",   "Yaoqing_xueling",  "Xueling_jujue",
     "Yingyao_xueling",     "QinyiImage",        "QinyitouImage",    "Yaoqing_qinyi",
     "Qinyi_jujue",         "Yingyao_qinyi",     "QinyuImage",       "QinyutouImage",
     "Yaoqing_qinyu",       "Qinyu_jujue",       "Yingyao_qinyu",    "Guoqingjie_fengxiao",
     "Guoqingjie_xueling",  "Guoqingjie_qinyi",  "Guoqingjie_qinyu", "Guoqingjie_fengxiao2",
     "Guoqingjie_xueling2", "Guoqingjie_qinyi2", "Guoqingjie_qinyu2"},
    {},
    {
        Offer("YaoqingyuehuiButton",
              {gate(power, Op::Le, 3, "MeijingleText"), gate(money, Op::Lt, 1000, "MeiqianleText"),
               rule(nobodyClose, "nobody above affection 14", "RenyuanchaText", "需有人{love}15")},
              dateCost(1000), dates(false))
            .inCode(),
        Offer("YingyaoButton",
              {gate(power, Op::Le, 3, "MeijingleText"), gate(money, Op::Lt, 500, "MeiqianleText"),
               rule(nobodyInvited, "no invitation pending", "MeiyaoqingText", "需有人约你")},
              dateCost(500), dates(true))
            .inCode(),
    },
    {"YaoqingshuiButton", "FengxiaoButton", "XuelingButton", "QinyiButton", "QinyuButton", "QinyuzuoImage"},
};
const Listed kListed(kPlace);
}  // namespace

Youleyuanmain::Youleyuanmain(Context& cx) : loc_(cx, kPlace) {}

void Youleyuanmain::opened() {
  loc_.open();
  const Offer& invite = loc_.row("YaoqingyuehuiButton");
  loc_.el(invite.button).onClick([this, &invite] {
    if (ask(invite)) findex = 1;
  });
  const Offer& answer = loc_.row("YingyaoButton");
  loc_.el(answer.button).onClick([this, &answer] { ask(answer); });
  for (size_t i = 0; i < 4; ++i) loc_.el(kPartners[i].button).onClick([this, i] { choose(i); });
}

bool Youleyuanmain::ask(const Offer& o) {
  loc_.begin(o);
  if (loc_.refuse(o)) {
    loc_.show(kMessage);
    return false;
  }
  loc_.el("YaoqingshuiButton").show();
  return true;
}

void Youleyuanmain::choose(size_t i) {
  const Partner& p = kPartners[i];
  const PlayerState& s = loc_.st;
  loc_.el("YaoqingshuiButton").hide();
  loc_.show({"ShijianPanel", "YimengImage", p.full, p.head});
  const bool own = findex == 1;
  findex = 0;
  if (own && s.*p.love > 14) return loc_.settle(loc_.row("YaoqingyuehuiButton"), i);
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

}  // namespace cy
