/*
 * Checks how the game's state moves between a plain record and the key-value store: which keys
 * exist, which of them a common save, a new game and the save slot touch, and what a read does
 * when its key is absent. The key tables pair a live key with its name in the slot, so the running
 * game and the saved one can share a store. The last test covers the 32-bit arithmetic, which
 * wraps on overflow, and the conversion from double, which truncates and stops at the int32
 * limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "state/player_state.hpp"

namespace cy {
namespace {

TEST(PlayerState, KeySetsInRecordOrder) {
  const auto& full = fullKeys();
  EXPECT_EQ(full.front().key, "power");
  EXPECT_EQ(full[5].key, "time");
  EXPECT_EQ(full[24].key, "shetuanbangmang");
  EXPECT_EQ(full[43].key, "shijian7");
  EXPECT_EQ(full[44].key, "scenenum");
  EXPECT_EQ(full[45].key, "music");
  std::set<std::string_view> distinct;
  for (auto& f : full) distinct.insert(f.key);
  EXPECT_EQ(distinct.size(), 46u);

  const auto& common = commonKeys();
  EXPECT_EQ(common.front().key, "power");
  EXPECT_EQ(common.back().key, "shijian7");
  for (auto& f : common) {
    EXPECT_NE(f.key, "shetuanbangmang");
    EXPECT_NE(f.key, "scenenum");
    EXPECT_NE(f.key, "music");
  }
  // The slot's name is the live key with a 1 added, as time gives time1, so neither copy
  // overwrites the other.
  EXPECT_EQ(full[5].slotKey, "time1");
  EXPECT_EQ(full[29].slotKey, "kaixueshijian11");
}

TEST(PlayerState, CommonSaveWritesOnlyCommonKeys) {
  SaveStore store;
  PlayerState s;
  s.money = -50;
  s.shetuanbangmang = 7;
  s.scenenum = 9;
  saveCommon(s, store);
  // 43 is the 46 keys less shetuanbangmang, scenenum and music, which must not even be created.
  EXPECT_EQ(store.size(), 43u);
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
  EXPECT_EQ(store.size(), 48u);  // 46 live keys, the slot marker and Jieju1

  SaveStore fresh;
  // s still holds music 0 from the first store, yet the empty store gets 1: the setting comes from
  // the store, not from the record.
  writeNewGame(s, fresh);
  EXPECT_EQ(fresh.read("music"), 1);
  EXPECT_EQ(fresh.size(), 46u);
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
