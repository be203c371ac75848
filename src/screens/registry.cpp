#include "screens/registry.hpp"

#include "screens/effect_lines.hpp"
#include "screens/navigation.hpp"
#include "screens/roster.hpp"
#include "screens/save_schema.hpp"
#include "screens/settings/settings.hpp"
#include "screens/title/title.hpp"
#include "state/calendar.hpp"
#include "state/player_state.hpp"

namespace cy {
namespace {

using Keys = std::vector<std::pair<std::string, int32_t>>;
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The protagonist's affection with the three heroines and with Qinyu.
Keys affection(int32_t fengxiao, int32_t xueling, int32_t qinyi, int32_t qinyu) {
  return {
      {"love_fengxiao", fengxiao}, {"love_xueling", xueling}, {"love_qinyi", qinyi}, {"love_qinyu", qinyu}};
}
// Skilled, charming, happy and rich, and liked by everyone.
const Keys kGifted =
    Keys{{"tech", 700}, {"meili", 700}, {"heart", 100}, {"money", 9000000}} + affection(200, 200, 200, 200);
// An invitation to the park from each.
const Keys kInvited = {
    {"youleyuan_fengxiao", 1}, {"youleyuan_xueling", 1}, {"youleyuan_qinyi", 1}, {"youleyuan_qinyu", 1}};

// Everything a turn allows once done, and the turn's meals eaten.
std::vector<std::pair<std::string, int32_t>> doneThisTurn() {
  std::vector<std::pair<std::string, int32_t>> keys;
  for (const FieldKey& k : fullKeys()) {
    if (k.kept == Kept::OnceATurn) keys.emplace_back(k.key, 1);
    if (k.kept == Kept::Meals) keys.emplace_back(k.key, kMealsPerTurn);
  }
  return keys;
}

}  // namespace

const Registry& gameRegistry() {
  static const Registry r = [] {
    Registry reg;
    registerNavigation(reg);
    registerTitle(reg);
    registerSettings(reg);
    registerStory(reg);
    registerCampus(reg);
    registerTown(reg);
    reg.first = screen::kTitle;
    // A message that states an effect is read against what its row or code gives.
    reg.checkBuilt = checkEveryEffectLineRead;
    // The title brings its own music controller; the one kept from before retires, so one
    // controller drives the one music player.
    reg.retiresKept.insert(screen::kTitle);
    reg.save = gameSaveSchema();
    return reg;
  }();
  return r;
}

const GalleryPlan& galleryPlan() {
  using screen::kCampusMap, screen::kDorm, screen::kEnding;
  static const GalleryPlan plan{
      // Midway through the first year: past the first weeks' hints, the class chosen, fed.
      .player = {{"power", 5},
                 {"heart", 6},
                 {"tech", 12},
                 {"meili", 20},
                 {"money", 5000},
                 {"music", 0},
                 {"time", 8},
                 {"kaixueshijian1", 1},
                 {"food", 1}},
      .messageStyles = {"msg", "notice", "noticetext", "toast"},
      .messageSuffix = "Text",
      .profiles =
          {
              {"a player midway through the first year",
               {},
               {},
               true,
               // a few endings reached in games before
               {{"ending.putongxuezhe", 20250612},
                {"ending.renqiaidou", 20250801},
                {"ending.renyuantaicha", 20250612},
                {"ending.qinyu.xueling", 20250612}}},
              {"out of energy and money", {}, {{"power", 0}, {"money", 0}}},
              {"out of money", {}, {{"money", 0}}},
              {"out of energy", {}, {{"power", 0}}},
              {"gifted, rich and liked",
               {},
               kGifted +
                   Keys{{"cunkuan", 100000},
                        {"xianhua", 1},
                        {"qianyueyiren", 1},
                        {"jiaruxueshenghui", 1},
                        {"kaigongsi", 1},
                        {"zhuzi", 100000},
                        {"shetuanjucan", 1}} +
                   kInvited + Keys{{"kaixueshijian1", 1}}},
              {"gifted and rich, not yet signed, founded or joined", {}, kGifted},
              {"in the second year", {}, {{"time", 30}, {"kaixueshijian1", 1}}},
              {"unhappy, hungry and ill", {}, {{"heart", 0}, {"food", 0}, {"ganmao", 1}, {"feiyan", 1}}},
              {"hungry", {}, {{"food", 0}}},
              {"with a cold", {}, {{"ganmao", 1}}},
              {"before the class choice", {}, {{"kaixueshijian1", 0}}},
              {"in the second class", {}, {{"kaixueshijian1", 2}}},
              {"in the first week",
               {kDorm, screen::kTownMap, kCampusMap},
               {{"time", 0}, {"food", 0}, {"heart", 5}, {"power", 1}, {"kaixueshijian1", 0}}},
              {"at the start of term", {kDorm, kCampusMap}, {{"time", 3}, {"kaixueshijian1", 0}}},
              {"in the National Day week", {kDorm}, {{"time", 5}}},
              {"in the recruitment week", {kDorm}, {{"time", 6}}},
              {"in the week before Valentine's Day", {kDorm}, {{"time", 14}}},
              {"on Valentine's Day without flowers", {kDorm}, {{"time", 15}}},
              {"on Valentine's Day with flowers", {kDorm}, {{"time", 15}, {"xianhua", 1}}},
              {"on April Fools' Day", {kDorm}, {{"time", 18}}},
              {"in the exam week, unprepared", {kDorm, kCampusMap}, {{"time", 12}, {"tech", 0}}},
              {"in the exam week, fair", {kCampusMap}, {{"time", 12}, {"tech", 20}}},
              {"in the exam week, good", {kCampusMap}, {{"time", 12}, {"tech", 27}}},
              {"in the exam week, excellent", {kCampusMap}, {{"time", 12}, {"tech", 40}}},
              {"loved by Fengxiao", {kEnding}, {{"love_fengxiao", 200}}},
              {"loved by Xueling", {kEnding}, {{"love_xueling", 200}}},
              {"loved by Qinyi", {kEnding}, {{"love_qinyi", 200}}},
              {"fond of them all",
               {kEnding},
               {{"love_fengxiao", 120}, {"love_xueling", 110}, {"love_qinyi", 110}}},
              {"outdone by the rival", {kEnding}, {{"qinyu_love_fengxiao", 50}, {"qinyu_love_xueling", 50}}},
              {"outdone by the rival with Fengxiao",
               {kEnding},
               {{"qinyu_love_fengxiao", 50}, {"love_xueling", 60}, {"love_qinyi", 60}}},
              {"outdone by the rival with Qinyi",
               {kEnding},
               {{"qinyu_love_qinyi", 50}, {"love_fengxiao", 60}, {"love_xueling", 60}}},
              {"having done it all this turn", {}, doneThisTurn()},
              {"with the allowance collected, short of money", {}, {{"buzhu", 1}, {"money", 0}}},
              {"founded, with the dividend collected",
               {},
               {{"kaigongsi", 1}, {"zhuzi", 1000}, {"fenhong", 1}}},
              {"a union member who helped twice", {}, {{"jiaruxueshenghui", 1}, {"shetuanbangmang", 2}}},
              {"a union member who helped often", {}, {{"jiaruxueshenghui", 1}, {"shetuanbangmang", 5}}},
              {"newly signed", {}, {{"qianyueyiren", 1}}},
              {"signed, short of money", {}, {{"qianyueyiren", 1}, {"money", 0}}},
              {"a union member short of money", {}, {{"jiaruxueshenghui", 1}, {"money", 0}}},
              {"plain", {}, {{"meili", 10}}},
              {"a stranger to them all", {}, affection(3, 3, 3, 3)},
              {"a stranger to the girls", {}, affection(3, 3, 3, 20)},
              {"a stranger to Qinyu", {}, affection(20, 20, 20, 3)},
              {"a friend of them all", {}, affection(20, 20, 20, 20)},
              {"a friend the rival outdoes",
               {},
               affection(20, 20, 20, 20) +
                   Keys{{"qinyu_love_fengxiao", 40}, {"qinyu_love_xueling", 40}, {"qinyu_love_qinyi", 40}}},
              {"in the National Day week with invitations",
               {},
               Keys{{"time", 5}} + affection(20, 20, 20, 20) + kInvited},
              {"with invitations", {}, affection(20, 20, 20, 20) + kInvited},
              {"in the recruitment week, unskilled", {}, {{"time", 6}, {"tech", 0}}},
              {"in the recruitment week, skilled", {}, {{"time", 6}, {"tech", 300}}},
              {"with pneumonia", {}, {{"feiyan", 1}}},
              {"glum", {}, {{"heart", 2}}},
              {"cheerful", {}, {{"heart", 20}}},
              {"liked by Qinyi alone", {screen::kTransition}, {{"love_qinyi", 30}}},
              {"liked by Qinyi", {kDorm}, {{"time", 18}, {"love_qinyi", 30}}},
              {"liked by Xueling", {kDorm}, {{"time", 18}, {"love_xueling", 30}}},
              {"ahead of the rival",
               {kEnding},
               {{"love_fengxiao", 60}, {"love_xueling", 60}, {"love_qinyi", 60}}},
          },
      .pages = {{kEnding, "Jieju1Text"}, {screen::kCollection, "PageText"}},
      .pressed = {{screen::kTitle, ""}, {screen::kTownMap, "place"}},
  };
  return plan;
}

}  // namespace cy
