#include "screens/roster.hpp"

namespace cy::screen {

const std::vector<RosterEntry>& roster() {
  static const std::vector<RosterEntry> r = {
      {kTitle, "GameManager", false},
      {kDialog, "DialogGuocheng", false},
      {kChoice, "choosemain", false},
      {kCrawl, "GuoChang2", false},
      {kDorm, "Gamemain", true},
      {kTownMap, "Mapmain", true},
      {kCampusMap, "Sdaxuemain", true},
      {kHospital, "Yiyuanmain", true},
      {kLake, "Qingyanghumain", true},
      {kCinema, "DaDyingyuanmain", true},
      {kBank, "FXyinhangmain", true},
      {kKtv, "TangtangKTVmain", true},
      {kMall, "Tshangchengmain", true},
      {kAgency, "Shiwusuomain", true},
      {kStartup, "Chuangyezhongxinmain", true},
      {kRestaurant, "Kcanguanmain", true},
      {kTraining, "Peixunjigoumain", true},
      {kGym, "Jianshenfangmain", true},
      {kPark, "Youleyuanmain", true},
      {kSouthCanteen, "Nanshitangmain", true},
      {kStudentCenter, "Xueshengzhongxinmain", true},
      {kStadium, "Tiyuguanmain", true},
      {kTeaching, "Jiaoxueloumain", true},
      {kNorthCanteen, "Beishitangmain", true},
      {kOverview, "Haogandumain", false},
      {kLottery, "Fulicaipiaomain", true},
      {kTransition, "Guochangdonghua", false},
      {kSettings, "Shezhimain", false},
      {kEnding, "Jiejumain", false},
      {kCollection, "Shoucangmain", false},
  };
  return r;
}

}  // namespace cy::screen
