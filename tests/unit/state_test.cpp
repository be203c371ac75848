#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "state/player_state.hpp"

namespace cy {
namespace {

// The rules' keys in their record order; those outside the common keys; those every turn
// returns to 0 (the once-a-turn marks, the calendar's events handled, the meals).
// clang-format off
constexpr std::string_view kRulesKeys[] = {
    "power", "heart", "tech", "meili", "money", "time", "food", "buzhu", "cunkuan", "love_fengxiao",
    "love_xueling", "love_qinyi", "love_qinyu", "qianyueyiren", "xianhua", "guaguale", "shuangseqiu",
    "ganmao", "feiyan", "youleyuan_fengxiao", "youleyuan_qinyi", "youleyuan_xueling", "youleyuan_qinyu",
    "shetuanjucan", "shetuanbangmang", "jiaruxueshenghui", "kaigongsi", "zhuzi", "fenhong",
    "kaixueshijian1", "qinyu_money", "qinyu_tech", "qinyu_meili", "qinyu_heart", "qinyu_love_fengxiao",
    "qinyu_love_xueling", "qinyu_love_qinyi", "shijian1", "shijian2", "shijian3", "shijian4", "shijian5",
    "shijian6", "shijian7", "scenenum", "music"};
// clang-format on
const std::set<std::string_view> kOwn = {"shetuanbangmang", "scenenum", "music"};
const std::set<std::string_view> kPerTurn = {"food",     "buzhu",    "guaguale", "shuangseqiu",
                                             "fenhong",  "shijian1", "shijian2", "shijian3",
                                             "shijian4", "shijian5", "shijian6"};

// Every key of the rules is there, in their order, as what the rules say it is; the common set
// is every key but the own ones, in the same order; each slot key is its key and "1".
TEST(PlayerState, KeySetsInRecordOrder) {
  const auto& full = fullKeys();
  size_t at = 0;
  for (std::string_view key : kRulesKeys) {
    SCOPED_TRACE(std::string(key));
    while (at < full.size() && full[at].key != key) ++at;
    ASSERT_LT(at, full.size()) << "missing, or out of the rules' order";
    const Kept k = full[at].kept;
    EXPECT_EQ(k == Kept::Own, kOwn.count(key) == 1);
    EXPECT_EQ(clearedAtNewTurn(k) || k == Kept::Meals, kPerTurn.count(key) == 1);
  }
  EXPECT_EQ(keptOf(&PlayerState::food), Kept::Meals);  // cleared after the night's hunger test
  std::set<std::string_view> distinct;
  std::vector<std::string_view> common;
  for (auto& f : full) {
    distinct.insert(f.key);
    EXPECT_EQ(f.slotKey, std::string(f.key) + "1");
    EXPECT_EQ(keptOf(f.field), f.kept);
    if (f.kept != Kept::Own) common.push_back(f.key);
  }
  EXPECT_EQ(distinct.size(), full.size());
  std::vector<std::string_view> commonKeysNow;
  for (auto& f : commonKeys()) commonKeysNow.push_back(f.key);
  EXPECT_EQ(commonKeysNow, common);
  EXPECT_EQ(full[5].slotKey, "time1");
}

TEST(PlayerState, CommonSaveWritesOnlyCommonKeys) {
  SaveStore store;
  PlayerState s;
  s.money = -50;
  s.shetuanbangmang = 7;
  s.scenenum = 9;
  saveCommon(s, store);
  EXPECT_EQ(store.size(), commonKeys().size());
  EXPECT_EQ(store.read("money"), -50);
  EXPECT_FALSE(store.hasKey("shetuanbangmang"));
  EXPECT_FALSE(store.hasKey("scenenum"));
  EXPECT_FALSE(store.hasKey("music"));
}

TEST(PlayerState, NewGameKeepsMusicSlotAndJieju) {
  SaveStore store;
  store.write("music", 0);
  store.write("power1", 3);
  store.write("Jieju1", 0);
  store.write("money", 123456);
  store.write("shijian7", 1);
  PlayerState s;
  writeNewGame(s, store);
  EXPECT_EQ(s.power, 5);
  EXPECT_EQ(s.money, 3000);
  EXPECT_EQ(s.scenenum, 3);
  EXPECT_EQ(s.music, 0);
  EXPECT_EQ(store.read("shijian7"), 0);
  EXPECT_EQ(store.read("qinyu_money"), 3000);
  EXPECT_EQ(store.read("qinyu_tech"), 10);
  EXPECT_EQ(store.read("meili"), 10);
  EXPECT_EQ(store.read("power1"), 3);
  EXPECT_EQ(store.size(), fullKeys().size() + 2);  // every live key, the slot marker and Jieju1

  SaveStore fresh;
  writeNewGame(s, fresh);
  EXPECT_EQ(fresh.read("music"), 1);
  EXPECT_EQ(fresh.size(), fullKeys().size());
}

TEST(PlayerState, SlotRoundTrip) {
  SaveStore store;
  PlayerState a;
  a.time = 10;
  a.scenenum = 4;
  a.music = 0;
  a.love_qinyi = -3;
  EXPECT_FALSE(slotExists(store));
  writeSlot(a, store);
  EXPECT_TRUE(slotExists(store));
  EXPECT_EQ(store.read("time1"), 10);
  EXPECT_EQ(store.read("scenenum1"), 4);
  PlayerState b;
  readSlot(b, store);
  EXPECT_EQ(b.time, 10);
  EXPECT_EQ(b.love_qinyi, -3);
  EXPECT_EQ(b.music, 0);
}

TEST(PlayerState, DefaultingReadWritesOnlyWhenAbsent) {
  SaveStore store;
  EXPECT_EQ(readDefault(store, "music", 1), 1);
  EXPECT_TRUE(store.hasKey("music"));  // the default is stored, not only returned
  EXPECT_EQ(store.read("music"), 1);
  store.write("music", 0);
  EXPECT_EQ(readDefault(store, "music", 1), 0);
  EXPECT_EQ(store.read("music"), 0);  // a stored value stays
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(recordScreen(store, 13), 13);
  EXPECT_EQ(store.read("scenenum"), 13);
}

TEST(Wrap, ArithmeticWrapsAndTruncates) {
  EXPECT_EQ(wrapAdd(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(wrapSub(-2147483647 - 1, 1), 2147483647);
  // The product is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(wrapMul(65536, 65536), 0);
  // 19 * 0.05 + 19 is 19.95 and drops to 19; -0.9 goes toward zero, not down to -1; 3e9 stops at
  // the limit instead of wrapping.
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{19 * 0.05 + 19, 19}, {20 * 0.05 + 20, 21}, {-100 * 0.05 - 100, -105},
               {3e9, 2147483647},     {-3e9, -2147483647 - 1}, {-0.9, 0}};
  for (auto c : cases) EXPECT_EQ(truncSat(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace cy
