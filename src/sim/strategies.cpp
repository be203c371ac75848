// The simulator's players: what each likes to tap. Weights are relative; a button the table does
// not name gets the strategy's otherWeight. "N:Name" limits an entry to screen N. Rules change
// weights while the stat bar shows values in a range (energy, mood, skill, charm, cash).
#include <algorithm>

#include "sim/player.hpp"

namespace cy {
namespace {

using Weights = std::vector<std::pair<std::string, double>>;
enum Stat { kPower, kHeart, kTech, kMeili, kMoney, kMorning, kTurn, kSavings };

Weights with(Weights base, const Weights& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// A rule on one value of the stat bar: from atLeast up to below.
Strategy::When when(Stat stat, int32_t atLeast, int32_t below, Weights weights) {
  Strategy::When w;
  w.atLeast[stat] = atLeast;
  w.below[stat] = below;
  w.weights = std::move(weights);
  return w;
}

Strategy::When both(Strategy::When a, const Strategy::When& b) {
  for (size_t i = 0; i < a.atLeast.size(); ++i) {
    a.atLeast[i] = std::max(a.atLeast[i], b.atLeast[i]);
    a.below[i] = std::min(a.below[i], b.below[i]);
  }
  a.weights = with(a.weights, b.weights);
  return a;
}

// What every planned player does: goes out each morning, answers the calendar's notices,
// takes the class choice and the exams, leaves the menus alone, and comes back from a place.
Weights common() {
  return {
      {"ShezhiButton", 0}, {"PhoneButton", 0}, {"SleepButton", 0}, {"SaveButton", 0},
      {"4:WaichuButton", 10},
      {"4:XuanbanGo", 20}, {"4:XuanbanClose", 2}, {"4:QimokaoshiGo", 20}, {"4:QimokaoshiClose", 2},
      {"4:QingrenjiedaoleClose", 20}, {"4:XueshenghuinaxinClose", 20}, {"4:GuoqingjieClose", 20},
      {"4:HaoyaButton", 10}, {"4:BuxingButton", 10}, {"4:WenhaoButton", 10},
      {"4:FengxiaoButton", 10}, {"4:XuelingButton", 10}, {"4:QinyiButton", 10},
      {"6:YibanButton", 20}, {"6:Erbanbutton", 20}, {"6:ShijuanButton", 40},
      {"5:HuijiaButton", 0.2}, {"FanhuiButton", 0.5}, {"fanhuiButton", 0.5},
      {"25:FanhuiButton", 10}, {"28:FanhuiButton", 10},
      // meals: the south canteen on school turns, else the restaurant
      {"5:SdaxueButton", 2}, {"6:NanshitangButton", 1}, {"5:KcanguanButton", 1},
      {"YingyangkuaicanButton", 3}, {"XuanzhuanxiaohuoguoButton", 2}, {"DingshiButton", 2},
      {"ZhaolaobanButton", 3}, {"ErtongcanButton", 0},
      // energy left and nothing else to do: a walk by the lake
      {"5:QingyanghuButton", 0.3}, {"SanbuButton", 5},
  };
}

// Money and mood, the same for every planned player.
std::vector<Strategy::When> upkeep(int32_t depositFrom, int32_t moodFloor) {
  return {
      // Rich: the cash above a reserve goes to the bank, where it earns 5 % a turn.
      when(kMoney, depositFrom, INT32_MAX,
           {{"5:FXyinhangButton", 8}, {"10:CunqianButton", 20}, {"10:Queding1Button", 20}, {"10:FanhuiButton", 1}}),
      // Short of money: one cheap meal a turn, nothing dear.
      when(kMoney, INT32_MIN, 1000,
           {{"XuanzhuanxiaohuoguoButton", 0.05}, {"DingshiButton", 0.2}, {"YingyangkuaicanButton", 3},
            {"ErtongcanButton", 1}, {"MingshifudaoButton", 0}, {"SijiaofudaoButton", 0}, {"YouyongButton", 1},
            {"QigehetaoButton", 0}, {"XiangshuiButton", 0}, {"XianhuaButton", 0}}),
      // Low mood: little else than walks, swims and good meals until it is back (under 5 at the
      // end of a turn brings colds; above 10 it rises by itself).
      [moodFloor] {
        auto w = when(kHeart, INT32_MIN, moodFloor,
                      {{"SuibianzouzouButton", 12}, {"6:TiyuguanButton", 6}, {"6:JiaoxuelouButton", 6}, {"YouyongButton", 10},
                       {"5:QingyanghuButton", 2}, {"SanbuButton", 10}, {"XuanzhuanxiaohuoguoButton", 10}, {"DingshiButton", 10},
                       {"YingyangkuaicanButton", 6}, {"5:SdaxueButton", 8}, {"6:NanshitangButton", 2}, {"5:KcanguanButton", 2}});
        w.others = 0.3;
        return w;
      }(),
      // Ill (the turn began with less energy): to the doctor, saving the money for it.
      [] {
        auto w = when(kMorning, INT32_MIN, 5,
                      {{"5:YiyuanButton", 40}, {"GanmaoButton", 20}, {"FeiyanButton", 20}, {"7:FanhuiButton", 1},
                       {"6:BeishitangButton", 2}, {"24:JianzhiButton", 10}, {"5:JianshenfangButton", 1},
                       {"18:JianzhiButton", 10}, {"18:FanhuiButton", 2}});
        w.others = 0.3;
        return w;
      }(),
      // Poor: the bank before anything else: 1000 from the savings, or the allowance (200 a turn
      // while cash and savings are under 200: two cheap meals).
      [] {
        auto w = when(kMoney, INT32_MIN, 200,
                      {{"5:FXyinhangButton", 30}, {"10:LingqubuzhuButton", 30}, {"10:QuqianButton", 20},
                       {"10:Queding2Button", 30}, {"10:QuanbuquchuButton", 3}, {"10:FanhuiButton", 1}});
        w.others = 0.1;
        return w;
      }(),
  };
}

// A part-time job while short of money and in good spirits (a shift costs 2 mood).
Strategy::When work() {
  return both(when(kMoney, INT32_MIN, 600,
                   {{"6:BeishitangButton", 10}, {"24:JianzhiButton", 20}, {"5:JianshenfangButton", 4},
                    {"18:JianzhiButton", 20}, {"18:FanhuiButton", 2}, {"5:KcanguanButton", 3}, {"15:JianzhiButton", 10}}),
              when(kHeart, 9, INT32_MAX, {}));
}

template <class... R>
std::vector<Strategy::When> rules(std::vector<Strategy::When> base, R... more) {
  (base.push_back(std::move(more)), ...);
  return base;
}

// A planned player: its table, its amounts, the energy at which it goes to bed; meals and
// rules are added below.
Strategy planned(std::string name, std::string about, Weights weights, std::vector<Strategy::Amount> amounts,
                 int32_t sleepAt) {
  Strategy s;
  s.name = std::move(name);
  s.about = std::move(about);
  s.weights = std::move(weights);
  s.amounts = std::move(amounts);
  s.sleepAt = sleepAt;
  s.learns = true;
  return s;
}

// The April Fools' prank falls on the heroine with the most affection (Fengxiao on ties), and
// each return to the dorm on that turn brings it again: answer, go out, come home, answer again.
Strategy::Again prank() {
  return {{"4:HaoyaButton", "4:BuxingButton", "4:WenhaoButton"}, {"4:WaichuButton", "5:HuijiaButton"}, 60};
}

// A signed player's career: charm to 100 and the agency, then an engagement a turn; the fees
// into perfume up to a charm, then walnut drinks up to a skill, then the money where the ending
// wants it: spent or kept (under 1000000), in the bank until it shows 1000000 and then kept as
// cash (1000000 to 5000000), or in the bank to the end (over 5000000). Charm and skill stop
// growing short of a band's upper edge: no engagement, practice, perfume or training then.
enum class Band { kept, million, fortune };
struct Aim {
  const char* name;
  const char* about;
  int32_t charmTo, charmBelow;  // perfume up to charmTo; charm stays under charmBelow
  int32_t techTo, techBelow;
  Band band;
  // founds a company once charm and skill are reached, puts the fees and the dividends into it,
  // and from turn `bankFrom` banks the dividends instead (the company's money counts only
  // (skill + charm) x 0.02 % of itself at the end: the lower the rate, the earlier the switch)
  bool company = false;
  int32_t bankFrom = 0;
};

constexpr int32_t kOpen = INT32_MAX;

const std::vector<Aim>& aims() {
  static const std::vector<Aim> all = {
      {"indie", "signs; the fees into walnut drinks to skill 330, charm kept under 300, the money kept", 100, 300, 330, kOpen,
       Band::kept},
      {"singer", "signs; perfume to charm 360 (kept under 600), walnut drinks to skill 330, the money kept", 360, 600, 330,
       kOpen, Band::kept},
      {"small-firm", "signs; charm kept under 300, skill under 300; the fees in the bank until it shows 1000000, then kept", 100,
       300, 0, 300, Band::million},
      {"small-idol", "signs; perfume to charm 360 (under 600), skill under 300; the bank to 1000000, then kept", 360, 600, 0,
       300, Band::million},
      {"small-national", "signs; perfume to charm 650, skill under 300; the bank to 1000000, then kept", 650, kOpen, 0, 300,
       Band::million},
      {"small-indie", "signs; no perfume (charm under 300), walnut drinks to skill 330; the bank to 1000000, then kept", 100,
       300, 330, kOpen, Band::million},
      {"small-singer", "signs; perfume to charm 360 (under 600), walnut drinks to skill 330; the bank to 1000000, then kept",
       360, 600, 330, kOpen, Band::million},
      {"small-star", "signs; perfume to charm 650, walnut drinks to skill 330; the bank to 1000000, then kept", 650, kOpen, 330,
       kOpen, Band::million},
      {"big-firm", "signs; perfume to 220, walnut drinks to 440 (under 500); a company, fees and dividends into it; banks from turn 65",
       220, 300, 440, 500, Band::fortune, true, 65},
      {"big-idol", "signs; perfume to charm 400 (under 600), skill under 500; seafood for two engagements a turn; the bank", 400,
       600, 0, 500, Band::fortune},
      {"big-national", "signs; perfume to charm 3000, skill under 500; every fee in the bank to the end", 3000, kOpen, 0, 500,
       Band::fortune},
      {"big-indie", "signs; perfume to 220, walnut drinks to 900; a company, fees and dividends into it; banks from turn 82", 220,
       300, 900, kOpen, Band::fortune, true, 82},
      {"big-singer", "signs; perfume to charm 480 (under 700), walnut drinks to skill 530; seafood, two engagements; the bank",
       480, 700, 530, kOpen, Band::fortune},
      {"big-star", "signs; perfume to charm 3000, walnut drinks to skill 530; every fee in the bank", 3000, kOpen, 530, kOpen,
       Band::fortune},
  };
  return all;
}

Strategy career(const Aim& aim, const Weights& charm) {
  // perfume stops where the other sources of charm stop, short of the band's edge
  const int32_t charmTo = aim.charmBelow == kOpen ? aim.charmTo : std::min(aim.charmTo, aim.charmBelow - 30);
  Strategy s = planned(aim.name, aim.about,
                       with(common(), with(charm, {{"6:JiaoxuelouButton", 1}, {"JichukeButton", 5}, {"ZhuanyekeButton", 8}})),
                       {{"Cunkuanjine", 100, 2000}, {"Qukuanjine", 0, 0, 1000}}, 0);
  s.avoidAfter = {{"4:QimokaoshiClose", "5:SdaxueButton"}};
  s.wanderHeedsRules = true;
  // the prank's mood pays for the workouts
  s.again = {prank()};
  const Weights bank = {{"5:FXyinhangButton", 8}, {"10:CunqianButton", 20}, {"10:Queding1Button", 20}};
  const Weights moreCharm = {{"LianxishiButton", 0}, {"XiangshuiButton", 0},
                             {"XuanzhuanxiaohuoguoButton", 0}, {"JianshenButton", 0}, {"SijiaofudaoButton", 0},
                             {"ZijichangButton", 0}, {"SuibianlianlianButton", 0}, {"6:TiyuguanButton", 0},
                             {"5:JianshenfangButton", 0}, {"5:TangtangKTVButton", 0}, {"YouyongButton", 0},
                             {"HaixiantaocanButton", 0}};
  const Weights moreSkill = {{"QigehetaoButton", 0}, {"ZhaolaobanButton", 0}, {"JichukeButton", 0}, {"ZhuanyekeButton", 0}, {"MingshifudaoButton", 0},
                             {"ZixiButton", 0}, {"6:JiaoxuelouButton", 0}, {"5:PeixunzhongxinButton", 0}};
  // before signing: swims and workouts at the stadium, coaching at the gym (the upkeep comes first)
  s.rules = rules({when(kMeili, INT32_MIN, 100, {{"5:SdaxueButton", 10}, {"6:TiyuguanButton", 20}, {"YouyongButton", 12},
                                                 {"JianshenButton", 8}, {"SijiaofudaoButton", 10}, {"5:JianshenfangButton", 2},
                                                 {"22:SuibianzouzouButton", 0.5}})});
  for (Strategy::When& w : upkeep(INT32_MAX, 17)) s.rules.push_back(std::move(w));
  s.rules = rules(std::move(s.rules), work(),
                  when(kMoney, 1500, INT32_MAX, {{"5:TshangchengButton", 3}, {"XiangshuiButton", 10}}),
                  // signed: meals in town, then the agency; no more jobs or campus
                  when(kMeili, 100, INT32_MAX, {{"5:ShiwusuoButton", 20}, {"5:SdaxueButton", 0},
                                                {"5:JianshenfangButton", 0}, {"5:TshangchengButton", 0},
                                                {"5:TangtangKTVButton", 0}, {"LianxishiButton", 6},
                                                {"WaichuhuodongButton", 14}, {"JianzhiButton", 0},
                                                {"5:QingyanghuButton", 0.05}, {"5:KcanguanButton", 2}}),
                  both(when(kMeili, 100, charmTo, {{"5:TshangchengButton", 15}, {"XiangshuiButton", 20}}),
                       when(kMoney, 1000, INT32_MAX, {})),
                  both(both(when(kMeili, std::max(100, charmTo), INT32_MAX,
                                 {{"5:TshangchengButton", 15}, {"QigehetaoButton", 20}, {"XiangshuiButton", 0}}),
                            when(kTech, INT32_MIN, aim.techTo, {})),
                       when(kMoney, 1000, INT32_MAX, {})),
                  when(kMoney, 1000, INT32_MAX, {{"XuanzhuanxiaohuoguoButton", 10}, {"6:NanshitangButton", 3}}));
  // in high spirits before signing (the prank): every energy into workouts at the stadium
  {
    auto w = both(when(kMeili, INT32_MIN, 100, {{"5:SdaxueButton", 20}, {"6:TiyuguanButton", 40}, {"JianshenButton", 30},
                                                {"YouyongButton", 10}, {"JianzhiButton", 0}, {"22:FanhuiButton", 0.1},
                                                {"SuibianlianlianButton", 10}, {"5:JianshenfangButton", 3},
                                                // the allowance for a meal first: a hungry turn costs a point of charm
                                                {"5:FXyinhangButton", 15}, {"10:LingqubuzhuButton", 30}, {"10:FanhuiButton", 1}}),
                  when(kHeart, 25, INT32_MAX, {}));
    w.others = 0.2;
    s.rules.push_back(w);
  }
  const auto ready = [&](Weights w) {
    return both(when(kMeili, std::max(100, charmTo), INT32_MAX, std::move(w)), when(kTech, aim.techTo, INT32_MAX, {}));
  };
  if (aim.band != Band::kept)
    s.rules.push_back(both(ready(bank), both(when(kMoney, 4000, INT32_MAX, {}), when(kTurn, aim.company ? aim.bankFrom : INT32_MIN, INT32_MAX, {}))));
  if (aim.company) {
    // ready, or founded: the startup center every turn for the dividend, the cash in
    s.amounts.push_back({"Zhuzijine", 100, 1500});
    s.rules.push_back(ready({{"5:ChuangyezhongxinButton", 30}, {"KaigongsiButton", 30}, {"LingqufenhongButton", 30},
                             {"ZhuziButton", 20}, {"QuedingButton", 30}, {"QuanbuzhuziButton", 0}, {"14:FanhuiButton", 1}}));
    s.rules.push_back(when(kMoney, INT32_MIN, 3000, {{"ZhuziButton", 0}}));
    s.rules.push_back(when(kTurn, aim.bankFrom, INT32_MAX, {{"ZhuziButton", 0}}));
  }
  if (aim.band == Band::fortune)
    // seafood (+2 energy each, three meals a turn) for two engagements a turn
    s.rules.push_back(both(when(kMoney, 5000, INT32_MAX, {{"5:KcanguanButton", 30}, {"HaixiantaocanButton", 40}}),
                           when(kMeili, 100, INT32_MAX, {})));
  // past the perfume, a charm kept under an edge grows by the engagements alone
  if (aim.charmBelow != kOpen) s.rules.push_back(when(kMeili, charmTo, INT32_MAX, {{"LianxishiButton", 0}}));
  // charm short of the band's edge: nothing more that raises it but the engagements (+2 each),
  // and at the edge those too
  if (aim.charmBelow != kOpen) {
    s.rules.push_back(when(kMeili, aim.charmBelow - 30, INT32_MAX, moreCharm));
    s.rules.push_back(when(kMeili, aim.charmBelow - 5, INT32_MAX, {{"WaichuhuodongButton", 0}, {"5:ShiwusuoButton", 0}}));
  }
  if (aim.techBelow != kOpen) s.rules.push_back(when(kTech, aim.techBelow - 6, INT32_MAX, moreSkill));
  const Weights stop = {{"WaichuhuodongButton", 0}, {"5:ShiwusuoButton", 0}, {"5:FXyinhangButton", 0},
                        {"XiangshuiButton", 0}, {"QigehetaoButton", 0}, {"5:TshangchengButton", 0}};
  if (aim.band == Band::kept) s.rules.push_back(when(kMoney, 500000, INT32_MAX, stop));
  if (aim.band == Band::million) {
    // the bank shows a million: all of it out, and no more fees
    s.rules.push_back(when(kSavings, 1000000, INT32_MAX,
                           {{"5:FXyinhangButton", 30}, {"10:QuqianButton", 30}, {"10:QuanbuquchuButton", 30},
                            {"10:Queding2Button", 0}, {"10:CunqianButton", 0}, {"WaichuhuodongButton", 0}}));
    s.rules.push_back(when(kMoney, 1000000, INT32_MAX, stop));
  }
  return s;
}

// Every heroine ahead of Qinyu: Qinyi in the lead by the first prank (the mall, going along with
// her only), then the prank; signed and rich, walnut drinks to skill 100 for the student union
// (Xueling, +3 a shift three times in five), dates with Fengxiao at the agency, and films and
// park dates with Qinyu to bring his affections down; seafood for the energy.
Strategy closing(const Weights& charm) {
  static const Aim aim{"closing", "", 600, kOpen, 0, kOpen, Band::kept};
  Strategy s = career(aim, charm);
  s.name = "closing";
  s.about = "Qinyi by the mall and the prank; signed and rich: the union with Xueling, dates with Fengxiao, Qinyu's affections down by dates with him";
  s.weights = with(s.weights, {{"PeiButton", 0}, {"BupeiButton", 1}});
  s.rules.insert(s.rules.begin(), when(kTurn, INT32_MIN, 19, {{"5:TshangchengButton", 10}, {"SuibianguangguangButton", 20},
                                                             {"QigehetaoButton", 0}}));
  Strategy::When met = when(kTurn, INT32_MIN, INT32_MAX, {{"PeiButton", 50}, {"BupeiButton", 0}});
  met.shown = "12:Suibianguangguang3";
  s.rules.push_back(met);
  s.rules.push_back(when(kMoney, 8000, INT32_MAX,
                         {{"5:SdaxueButton", 12}, {"6:XueshengzhongxinButton", 30}, {"JiaruxueshenghuiButton", 30},
                          {"XueshenghuiButton", 25}, {"ShetuanjucanButton", 0}, {"6:TiyuguanButton", 0}, {"6:JiaoxuelouButton", 0},
                          {"6:NanshitangButton", 0}, {"6:BeishitangButton", 0},
                          {"5:ShiwusuoButton", 20}, {"ZhaofengxiaoyuehuiButton", 40}, {"WaichuhuodongButton", 14},
                          {"LianxishiButton", 0}, {"5:KcanguanButton", 14}, {"HaixiantaocanButton", 40},
                          {"5:YouleyuanButton", 8}, {"YaoqingyuehuiButton", 30}, {"YingyaoButton", 10}, {"19:QinyuButton", 30},
                          {"19:XuelingButton", 10}, {"19:FengxiaoButton", 10}, {"19:QinyiButton", 0},
                          {"5:DaDyingyuanButton", 8}, {"YaoqinghaoyouButton", 30}, {"9:QinyuButton", 30},
                          {"9:FengxiaoButton", 0}, {"9:XuelingButton", 0}, {"9:QinyiButton", 0}, {"ZijikanButton", 0}}));
  // skill 100 for the union: walnut drinks first
  s.rules.push_back(both(when(kTech, INT32_MIN, 100, {{"5:TshangchengButton", 40}, {"QigehetaoButton", 40}, {"XiangshuiButton", 0}}),
                         when(kMoney, 8000, INT32_MAX, {})));
  return s;
}

// Plans for the heart, built on the scholar's days (courses, meals, the mood floor) or the
// socialite's (the student union with Xueling): a heroine in the lead by the first prank (turn
// 18), then the prank over and over.
std::vector<Strategy> hearts(const Strategy& scholar, const Strategy& socialite) {
  std::vector<Strategy> out;
  const Weights fengxiao = {{"5:ShiwusuoButton", 6}, {"ZhaofengxiaoButton", 20}, {"QianyueyirenButton", 0}};

  Strategy f = scholar;
  f.name = "fengxiao";
  f.about = "the scholar's days; looks for Fengxiao at the agency until the first prank, then answers it again and again";
  f.rules.insert(f.rules.begin(), when(kTurn, INT32_MIN, 19, fengxiao));
  f.again = {prank()};
  out.push_back(f);

  // Qinyi: wanders the mall and goes along only when she is the one met.
  Strategy q = scholar;
  q.name = "qinyi";
  q.about = "the scholar's days; wanders the mall and goes along with Qinyi only, until the first prank; then the prank";
  q.weights = with(q.weights, {{"PeiButton", 0}, {"BupeiButton", 1}});
  q.rules.insert(q.rules.begin(), when(kTurn, INT32_MIN, 19, {{"5:TshangchengButton", 10}, {"SuibianguangguangButton", 20},
                                                             {"QigehetaoButton", 0}, {"5:QingyanghuButton", 0}}));
  Strategy::When met = when(kTurn, INT32_MIN, INT32_MAX, {{"PeiButton", 50}, {"BupeiButton", 0}});
  met.shown = "12:Suibianguangguang3";
  q.rules.push_back(met);
  q.again = {prank()};
  out.push_back(q);

  // Fengxiao by the prank, Xueling by the union: ahead of Qinyu with both, not with Qinyi.
  Strategy r = socialite;
  r.name = "two-hearts";
  r.about = "the socialite's days; looks for Fengxiao until the first prank, then the prank; Xueling through the union";
  r.rules.insert(r.rules.begin(), when(kTurn, INT32_MIN, 19, fengxiao));
  r.again = {prank()};
  out.push_back(r);

  // Skill 600 without a contract: the starting money saved at once grows 5 % a turn; from turn
  // 78 it all comes out for walnut drinks. The prank's mood carries the lean years.
  Strategy a = f;
  a.name = "academician";
  a.about = "fengxiao's days; banks 2000 of the starting money at once and leaves it there; from turn 78 all of it into walnut drinks";
  a.amounts = {{"Cunkuanjine", 100, 1000}, {"Qukuanjine", 0, 0, 300}};
  // from skill 50 the restaurant owner's meal is free: the savings stay in the bank
  a.weights = with(a.weights, {{"ZhaolaobanButton", 6}, {"5:KcanguanButton", 3}});
  a.rules.push_back(when(kTurn, 2, 78, {{"10:QuqianButton", 0}, {"10:Queding2Button", 0}, {"MingshifudaoButton", 0}}));
  a.rules.push_back(both(when(kTurn, INT32_MIN, 2, {{"5:FXyinhangButton", 30}, {"10:CunqianButton", 30}, {"10:Queding1Button", 30}}),
                         when(kMoney, 1000, INT32_MAX, {})));
  a.rules.push_back(both(when(kTurn, 78, INT32_MAX, {{"5:FXyinhangButton", 30}, {"10:QuqianButton", 30}, {"10:QuanbuquchuButton", 30},
                                                     {"10:Queding2Button", 0}}),
                         when(kSavings, 1000, INT32_MAX, {})));
  a.rules.push_back(both(when(kTurn, 78, INT32_MAX, {{"5:TshangchengButton", 20}, {"QigehetaoButton", 30}}),
                         when(kMoney, 1000, INT32_MAX, {})));
  out.push_back(a);
  return out;
}

std::vector<Strategy> make() {
  std::vector<Strategy> all;
  Strategy random;
  random.name = "random";
  random.about = "taps any visible button it can reach, all alike, or beside them; random amounts; sleeps at energy 1";
  random.otherWeight = 1;
  random.amounts = {{"*", -1, 0}};
  random.idleWeight = 1;
  all.push_back(random);

  // Courses every school turn (major courses from the second year), tutoring in town on the
  // others, the restaurant owner's free meal once skilled, walnut drinks with spare money.
  Strategy scholar = planned("scholar",
                   "courses on school turns, tutoring in town otherwise; exams; walnut drinks; eats; works when poor",
                   with(common(), {{"5:SdaxueButton", 10}, {"5:PeixunzhongxinButton", 4},
                                   {"6:JiaoxuelouButton", 12}, {"6:XueshengzhongxinButton", 1},
                                   {"ZhuanyekeButton", 12}, {"JichukeButton", 6}, {"23:SuibianzouzouButton", 1},
                                   {"MingshifudaoButton", 6}, {"ZixiButton", 2},
                                   {"JiaruxueshenghuiButton", 20}, {"XueshenghuiButton", 4}, {"ShetuanjucanButton", 0}}),
                   {{"Cunkuanjine", 100, 2000}, {"Qukuanjine", 0, 0, 1000}}, 0);
  scholar.rules = rules(upkeep(6000, 17),
                        when(kPower, INT32_MIN, 2, {{"ZixiButton", 0}, {"JianzhiButton", 0}}),
                        // a walnut drink is 3 skill for 500
                        when(kMoney, 2000, INT32_MAX, {{"5:TshangchengButton", 4}, {"QigehetaoButton", 10}}));
  all.push_back(scholar);

  // Xueling: the student union (she works there; a member earns three times as much), films
  // and the amusement park with her, flowers on Valentine's Day; some study first, since the
  // union takes members with skill 100.
  Strategy socialite = planned("socialite",
                     "studies to 100 and joins the student union; works there with Xueling, takes her to films and the park",
                     with(common(), {{"5:SdaxueButton", 10}, {"6:XueshengzhongxinButton", 10},
                                     {"JiaruxueshenghuiButton", 20}, {"XueshenghuiButton", 10}, {"ShetuanjucanButton", 0},
                                     {"6:JiaoxuelouButton", 2}, {"JichukeButton", 5}, {"ZhuanyekeButton", 8},
                                     {"5:DaDyingyuanButton", 3}, {"YaoqinghaoyouButton", 10}, {"ZijikanButton", 0},
                                     {"9:XuelingButton", 10}, {"9:FengxiaoButton", 0}, {"9:QinyiButton", 0}, {"9:QinyuButton", 0},
                                     {"5:YouleyuanButton", 3}, {"YaoqingyuehuiButton", 10}, {"YingyaoButton", 10},
                                     {"19:XuelingButton", 10}, {"19:QinyuButton", 1}, {"19:FengxiaoButton", 0.3},
                                     {"19:QinyiButton", 0.3},
                                     {"4:XuelingButton", 30}, {"4:FengxiaoButton", 0}, {"4:QinyiButton", 0},
                                     {"5:TshangchengButton", 0.5}, {"XianhuaButton", 3}}),
                     {{"Cunkuanjine", 100, 2000}, {"Qukuanjine", 0, 0, 1000}}, 1);
  socialite.rules = rules(upkeep(5000, 14), work(),
                          when(kTech, INT32_MIN, 100, {{"6:JiaoxuelouButton", 12}, {"XueshenghuiButton", 3}}));
  all.push_back(socialite);

  // Charm to 100 (stadium, gym, hot pots, perfume), then the agency: practice and engagements;
  // the campus is left alone on exam days (a failed exam costs 5 charm).
  Weights charm = {{"5:SdaxueButton", 6}, {"6:TiyuguanButton", 10}, {"JianshenButton", 8},
                   {"YouyongButton", 10}, {"22:SuibianzouzouButton", 1},
                   {"5:JianshenfangButton", 3}, {"SijiaofudaoButton", 8}, {"SuibianlianlianButton", 1},
                   {"5:TangtangKTVButton", 0.5}, {"ZijichangButton", 5}, {"YaoqingButton", 0},
                   {"5:ShiwusuoButton", 1}, {"QianyueyirenButton", 30}, {"ZhaofengxiaoButton", 0},
                   {"LianxishiButton", 10}, {"WaichuhuodongButton", 14}, {"ZhaofengxiaoyuehuiButton", 0},
                   {"4:QimokaoshiGo", 0}, {"4:QimokaoshiClose", 20}};
  Strategy entertainer = planned("entertainer",
                       "trains charm to 100 and signs with the agency; practises and takes engagements; saves; skips exams",
                       with(common(), with(charm, {{"6:JiaoxuelouButton", 1}, {"JichukeButton", 5}, {"ZhuanyekeButton", 8}})),
                       {{"Cunkuanjine", 100, 2000}, {"Qukuanjine", 0, 0, 1000}}, 1);
  entertainer.avoidAfter = {{"4:QimokaoshiClose", "5:SdaxueButton"}};
  entertainer.rules = rules(upkeep(INT32_MAX, 17), work(),
                            when(kMoney, 1500, INT32_MAX, {{"5:TshangchengButton", 3}, {"XiangshuiButton", 10}}),
                            // signed: an engagement every turn (charm x 30 in money), the money into perfume
                            // up to charm 600, then walnut drinks up to skill 300, then into the bank
                            when(kMeili, 100, INT32_MAX, {{"5:ShiwusuoButton", 20}, {"6:TiyuguanButton", 1},
                                                          {"5:JianshenfangButton", 0}, {"5:TshangchengButton", 0},
                                                          {"5:TangtangKTVButton", 0}, {"LianxishiButton", 6},
                                                          {"WaichuhuodongButton", 14}}),
                            both(when(kMeili, 100, 600, {{"5:TshangchengButton", 15}, {"XiangshuiButton", 20}}),
                                 when(kMoney, 1000, INT32_MAX, {})),
                            both(both(when(kMeili, 600, INT32_MAX, {{"5:TshangchengButton", 15}, {"QigehetaoButton", 20},
                                                                   {"XiangshuiButton", 0}}),
                                      when(kTech, INT32_MIN, 300, {})),
                                 when(kMoney, 1000, INT32_MAX, {})),
                            both(both(when(kMeili, 600, INT32_MAX, {{"5:FXyinhangButton", 8}, {"10:CunqianButton", 20},
                                                                   {"10:Queding1Button", 20}}),
                                      when(kTech, 300, INT32_MAX, {})),
                                 when(kMoney, 4000, INT32_MAX, {})),
                            // hot pots: a meal, charm and energy for 200
                            when(kMoney, 1000, INT32_MAX, {{"XuanzhuanxiaohuoguoButton", 10}, {"6:NanshitangButton", 3}}));
  all.push_back(entertainer);

  // Signs like the entertainer, brings skill and charm to 220, keeps the 10000 a company costs,
  // founds it, collects the dividend every turn, puts 10000 a turn into it while rich.
  Strategy entrepreneur = planned("entrepreneur",
                        "signs with the agency, earns by engagements, studies and trains to 220; founds a company, invests, takes the dividend",
                        with(common(), with(charm, {{"6:JiaoxuelouButton", 1}, {"JichukeButton", 5}, {"ZhuanyekeButton", 10},
                                                    {"5:PeixunzhongxinButton", 0}, {"MingshifudaoButton", 8},
                                                    {"5:ChuangyezhongxinButton", 0}, {"KaigongsiButton", 20},
                                                    {"LingqufenhongButton", 30}, {"ZhuziButton", 5}, {"QuedingButton", 10},
                                                    {"QuanbuzhuziButton", 0}})),
                        {{"Cunkuanjine", 100, 12000}, {"Qukuanjine", 0, 0, 1000}, {"Zhuzijine", 0, 0, 10000}}, 1);
  entrepreneur.rules = rules(upkeep(30000, 17), work(),
                             when(kMoney, 1500, 12000, {{"5:TshangchengButton", 3}, {"XiangshuiButton", 10}}),
                             // signed: an engagement every turn, the money into perfume and walnut drinks
                             // until both are 220, then 10000 for the company
                             when(kMeili, 100, INT32_MAX, {{"5:ShiwusuoButton", 20}, {"6:TiyuguanButton", 1},
                                                           {"5:JianshenfangButton", 0}, {"5:TangtangKTVButton", 0},
                                                           {"LianxishiButton", 4}, {"WaichuhuodongButton", 14},
                                                           {"5:TshangchengButton", 0}}),
                             both(when(kMeili, 100, 220, {{"5:TshangchengButton", 15}, {"XiangshuiButton", 20}}),
                                  when(kMoney, 1000, INT32_MAX, {})),
                             both(both(when(kMeili, 100, INT32_MAX, {{"5:TshangchengButton", 15}, {"QigehetaoButton", 20}}),
                                       when(kTech, INT32_MIN, 220, {})),
                                  when(kMoney, 1000, INT32_MAX, {})),
                             when(kMoney, 1000, INT32_MAX, {{"XuanzhuanxiaohuoguoButton", 10}, {"6:NanshitangButton", 3}}),
                             both(when(kTech, 220, INT32_MAX, {{"5:ChuangyezhongxinButton", 8}, {"XiangshuiButton", 0}}),
                                  when(kMeili, 220, INT32_MAX, {{"QigehetaoButton", 0}})),
                             when(kMoney, INT32_MIN, 22000, {{"ZhuziButton", 0}}));
  entrepreneur.avoidAfter = {{"4:QimokaoshiClose", "5:SdaxueButton"}};
  all.push_back(entrepreneur);

  for (const Aim& aim : aims()) all.push_back(career(aim, charm));
  all.push_back(closing(charm));
  for (Strategy& s : hearts(scholar, socialite)) all.push_back(std::move(s));

  for (auto& s : all)
    if (s.name != "random") {
      s.meals = {"YingyangkuaicanButton", "XuanzhuanxiaohuoguoButton", "DingshiButton", "ZhaolaobanButton",
                 "ErtongcanButton"};
      s.toMeals = {"5:SdaxueButton", "6:NanshitangButton", "5:KcanguanButton"};
      s.hunger = 20;
    }
  return all;
}

}  // namespace

const std::vector<Strategy>& strategies() {
  static const std::vector<Strategy> all = make();
  return all;
}

const Strategy* findStrategy(const std::string& name) {
  const auto& all = strategies();
  auto it = std::find_if(all.begin(), all.end(), [&](const Strategy& s) { return s.name == name; });
  return it == all.end() ? nullptr : &*it;
}

}  // namespace cy
