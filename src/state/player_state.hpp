#pragma once
// The persisted game state: named 32-bit integers, each field named like its key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/store.hpp"
#include "state/wrap.hpp"

namespace cy {

// What a key is to the turns and the screens.
enum class Kept : uint8_t {
  Game,       // kept from turn to turn: a common key, loaded and saved by every world screen
  Turn,       // a common key the turn transition returns to 0 (a calendar event handled)
  OnceATurn,  // the same, marking a thing done once a turn: a button it gates says so
  Meals,      // the meals of this turn (a common key): 0 once the night's hunger test has read it
  Own,        // outside the common keys: read and written only by the screens it belongs to
};

// Every key, with what it is, in record order: the order of the load and save procedures.
// clang-format off
#define CY_PLAYER_FIELDS(X)                                                                       \
  X(power, Game) X(heart, Game) X(tech, Game) X(meili, Game) X(money, Game) X(time, Game)         \
  X(food, Meals) X(buzhu, OnceATurn) X(cunkuan, Game)                                             \
  X(love_fengxiao, Game) X(love_xueling, Game) X(love_qinyi, Game) X(love_qinyu, Game)            \
  X(qianyueyiren, Game) X(xianhua, Game) X(guaguale, OnceATurn) X(shuangseqiu, OnceATurn)         \
  X(ganmao, Game) X(feiyan, Game)                                                                 \
  X(youleyuan_fengxiao, Game) X(youleyuan_qinyi, Game) X(youleyuan_xueling, Game)                 \
  X(youleyuan_qinyu, Game) X(shetuanjucan, Game) X(shetuanbangmang, Own)                          \
  X(jiaruxueshenghui, Game) X(kaigongsi, Game) X(zhuzi, Game) X(fenhong, OnceATurn)               \
  X(kaixueshijian1, Game) X(qinyu_money, Game) X(qinyu_tech, Game) X(qinyu_meili, Game)           \
  X(qinyu_heart, Game) X(qinyu_love_fengxiao, Game) X(qinyu_love_xueling, Game)                   \
  X(qinyu_love_qinyi, Game) X(shijian1, Turn) X(shijian2, Turn) X(shijian3, Turn)                 \
  X(shijian4, Turn) X(shijian5, Turn) X(shijian6, Turn) X(shijian7, Game)                         \
  X(scenenum, Own) X(music, Own)
// clang-format on

struct PlayerState {
#define CY_DECLARE(name, kept) int32_t name = 0;
  CY_PLAYER_FIELDS(CY_DECLARE)
#undef CY_DECLARE
};

struct FieldKey {
  std::string_view key;      // the live key, e.g. "time"
  std::string_view slotKey;  // the save-slot key, e.g. "time1"
  int32_t PlayerState::*field;
  Kept kept;
};

// The key set, and the common keys (every key that is not Own), counted from the list.
#define CY_COUNT(name, kept) +1
#define CY_COUNT_COMMON(name, kept) +(Kept::kept == Kept::Own ? 0 : 1)
inline constexpr size_t kKeyCount = 0 CY_PLAYER_FIELDS(CY_COUNT);
inline constexpr size_t kCommonKeyCount = 0 CY_PLAYER_FIELDS(CY_COUNT_COMMON);
#undef CY_COUNT
#undef CY_COUNT_COMMON

inline constexpr std::array<FieldKey, kKeyCount> kFieldKeys = {{
#define CY_ENTRY(name, kept) {#name, #name "1", &PlayerState::name, Kept::kept},
    CY_PLAYER_FIELDS(CY_ENTRY)
#undef CY_ENTRY
}};

// What a field is (Own for a pointer that names no field).
constexpr Kept keptOf(int32_t PlayerState::*field) {
  for (const FieldKey& k : kFieldKeys)
    if (k.field == field) return k.kept;
  return Kept::Own;
}
// Returned to 0 by the turn transition as the new turn starts (the meals wait for the hunger test).
constexpr bool clearedAtNewTurn(Kept k) { return k == Kept::Turn || k == Kept::OnceATurn; }

// Every key, in record order.
const std::array<FieldKey, kKeyCount>& fullKeys();
// The keys loaded and saved by the world screens: every key but the Own ones (shetuanbangmang,
// scenenum and music).
const std::array<FieldKey, kCommonKeyCount>& commonKeys();

void loadCommon(PlayerState& s, const SaveStore& store);
void saveCommon(const PlayerState& s, SaveStore& store);
// Full set by plain reads.
void loadFull(PlayerState& s, const SaveStore& store);
// Every key of the full set but scenenum.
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
// Writes the new-game values of every key and reads them back into s.
void writeNewGame(PlayerState& s, SaveStore& store);

}  // namespace cy
