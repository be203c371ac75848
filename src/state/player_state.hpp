#pragma once
// The persisted game state: 46 named 32-bit integers, each field named like its key.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/store.hpp"
#include "state/wrap.hpp"

namespace cy {

// Record order: the order of the load and save procedures.
#define CY_PLAYER_FIELDS(X)                                                                    \
  X(power) X(heart) X(tech) X(meili) X(money) X(time) X(food) X(buzhu) X(cunkuan)              \
  X(love_fengxiao) X(love_xueling) X(love_qinyi) X(love_qinyu) X(qianyueyiren) X(xianhua)      \
  X(guaguale) X(shuangseqiu) X(ganmao) X(feiyan) X(youleyuan_fengxiao) X(youleyuan_qinyi)      \
  X(youleyuan_xueling) X(youleyuan_qinyu) X(shetuanjucan) X(shetuanbangmang)                   \
  X(jiaruxueshenghui) X(kaigongsi) X(zhuzi) X(fenhong) X(kaixueshijian1) X(qinyu_money)        \
  X(qinyu_tech) X(qinyu_meili) X(qinyu_heart) X(qinyu_love_fengxiao) X(qinyu_love_xueling)     \
  X(qinyu_love_qinyi) X(shijian1) X(shijian2) X(shijian3) X(shijian4) X(shijian5) X(shijian6)  \
  X(shijian7) X(scenenum) X(music)

struct PlayerState {
#define CY_DECLARE(name) int32_t name = 0;
  CY_PLAYER_FIELDS(CY_DECLARE)
#undef CY_DECLARE
};

struct FieldKey {
  std::string_view key;      // the live key, e.g. "time"
  std::string_view slotKey;  // the save-slot key, e.g. "time1"
  int32_t PlayerState::*field;
};

// All 46 keys, in record order.
const std::array<FieldKey, 46>& fullKeys();
// The 43 keys loaded and saved by the world screens: the full set less
// shetuanbangmang, scenenum and music.
const std::array<FieldKey, 43>& commonKeys();

void loadCommon(PlayerState& s, const SaveStore& store);
void saveCommon(const PlayerState& s, SaveStore& store);
// Full set by plain reads.
void loadFull(PlayerState& s, const SaveStore& store);
// The 45 keys of the full set except scenenum.
void saveFullLessScenenum(const PlayerState& s, SaveStore& store);
// The manual save slot: every field under its slot key.
void writeSlot(const PlayerState& s, SaveStore& store);
void readSlot(PlayerState& s, const SaveStore& store);
bool slotExists(const SaveStore& store);
// A live game is stored: some key of the common set holds a value other than 0. A store with
// none of them, or only zeros (Continue on a fresh install writes zeros), holds no game; a
// started game never has them all at 0 (the rival's money alone starts at 3000 and only grows).
bool liveGameExists(const SaveStore& store);

// If the key is absent, writes the default first; then reads it.
int32_t readDefault(SaveStore& store, std::string_view key, int32_t def);
int32_t readDefault(SaveStore& store, StoreKey key, int32_t def);
// Writes the screen number under "scenenum" and returns the value read back.
int32_t recordScreen(SaveStore& store, int32_t number);
// Writes the new-game values of all 46 keys and reads them back into s.
void writeNewGame(PlayerState& s, SaveStore& store);

}  // namespace cy
