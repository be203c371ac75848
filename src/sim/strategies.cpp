// The simulator's players: what each likes to tap. Weights are relative; a button the table does
// not name gets the strategy's otherWeight. "N:Name" limits an entry to screen N.
#include <algorithm>

#include "sim/player.hpp"

namespace cy {
namespace {

using Weights = std::vector<std::pair<std::string, double>>;

// What every planned player does: goes out each morning, answers the calendar's notices,
// takes the class choice and the exams, eats now and then, leaves the menus alone.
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
      // a meal a turn keeps mood and charm from dropping
      {"5:SdaxueButton", 2}, {"6:NanshitangButton", 1}, {"YingyangkuaicanButton", 2},
      {"5:KcanguanButton", 0.5}, {"DingshiButton", 1},
  };
}

Weights with(Weights base, const Weights& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

std::vector<Strategy> make() {
  std::vector<Strategy> all;
  Strategy random{"random",
                  "taps any visible button it can reach, all alike, or beside them; random amounts; sleeps at energy 1",
                  {},
                  1,
                  {{"*", -1, 0}},
                  1, 1, {}, {}, 1};
  all.push_back(random);
  all.push_back({"scholar",
                 "classes, self-study and tutoring; exams; the bank's subsidy; a part-time job for money",
                 with(common(), {{"5:SdaxueButton", 10}, {"5:PeixunzhongxinButton", 5}, {"5:FXyinhangButton", 0.5},
                                 {"6:JiaoxuelouButton", 10},
                                 {"JichukeButton", 5}, {"ZhuanyekeButton", 5},
                                 {"ZixiButton", 4}, {"MingshifudaoButton", 4},
                                 {"LingqubuzhuButton", 5}, {"15:JianzhiButton", 1}}),
                 0,
                 {},
                 1, 0, {}, {}, 1});
  all.push_back({"socialite",
                 "dates at the cinema, KTV and park; flowers and gifts; asks Qinyi most; works for the money",
                 with(common(), {{"5:DaDyingyuanButton", 3}, {"5:TangtangKTVButton", 3}, {"5:YouleyuanButton", 3},
                                 {"5:TshangchengButton", 2}, {"5:KcanguanButton", 2}, {"5:JianshenfangButton", 1},
                                 {"5:FXyinhangButton", 0.5},
                                 {"YaoqinghaoyouButton", 5}, {"YaoqingButton", 5}, {"YaoqingyuehuiButton", 5},
                                 {"YingyaoButton", 10},
                                 {"9:QinyiButton", 6}, {"9:XuelingButton", 1}, {"9:FengxiaoButton", 1},
                                 {"19:QinyiButton", 6}, {"19:XuelingButton", 1}, {"19:FengxiaoButton", 1},
                                 {"4:QinyiButton", 20},
                                 {"XianhuaButton", 2}, {"PeiButton", 10}, {"SuibianguangguangButton", 1},
                                 {"ZhaolaobanButton", 1}, {"JianzhiButton", 3}, {"LingqubuzhuButton", 5}}),
                 0,
                 {},
                 1, 0, {}, {}, 1});
  all.push_back({"entertainer",
                 "signs with the agency, practises, takes engagements; trains at the gym and the stadium",
                 with(common(), {{"5:ShiwusuoButton", 8}, {"5:JianshenfangButton", 3}, {"5:SdaxueButton", 3},
                                 {"6:TiyuguanButton", 6},
                                 {"QianyueyirenButton", 20}, {"WaichuhuodongButton", 12}, {"LianxishiButton", 5},
                                 {"ZhaofengxiaoButton", 1},
                                 {"SuibianlianlianButton", 3}, {"SijiaofudaoButton", 2}, {"18:JianzhiButton", 1},
                                 {"JianshenButton", 3}, {"YouyongButton", 2}}),
                 0,
                 {},
                 1, 0, {}, {}, 1});
  all.push_back({"entrepreneur",
                 "studies and trains to 220, signs, earns; founds a company, invests all but 1000, takes the dividend",
                 with(common(), {{"5:ChuangyezhongxinButton", 5}, {"5:ShiwusuoButton", 4}, {"5:SdaxueButton", 5},
                                 {"5:FXyinhangButton", 1}, {"5:KcanguanButton", 1},
                                 {"6:JiaoxuelouButton", 6},
                                 {"JichukeButton", 4}, {"ZhuanyekeButton", 4},
                                 {"QianyueyirenButton", 20}, {"WaichuhuodongButton", 12}, {"LianxishiButton", 4},
                                 {"KaigongsiButton", 10}, {"LingqufenhongButton", 20}, {"ZhuziButton", 6},
                                 {"QuedingButton", 5}, {"QuanbuzhuziButton", 1},
                                 {"LingqubuzhuButton", 5}, {"JianzhiButton", 2}}),
                 0,
                 {{"Zhuzijine", 100, 1000}},
                 1, 0, {}, {}, 1});
  for (auto& s : all)
    if (s.name != "random") {
      s.meals = {"YingyangkuaicanButton", "XuanzhuanxiaohuoguoButton", "DingshiButton", "ErtongcanButton"};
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
