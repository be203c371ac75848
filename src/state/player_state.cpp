#include "state/player_state.hpp"

#include <vector>

namespace cy {
namespace {

constexpr std::array<FieldKey, kCommonKeyCount> makeCommon() {
  std::array<FieldKey, kCommonKeyCount> out{};
  size_t n = 0;
  for (const auto& f : kFieldKeys)
    if (f.kept != Kept::Own) out[n++] = f;
  return out;
}
constexpr std::array<FieldKey, kCommonKeyCount> kCommon = makeCommon();

// The same keys resolved in the store's key table, once.
struct Resolved {
  StoreKey live, slot;
  int32_t PlayerState::*field;
};
template <size_t N>
std::vector<Resolved> resolve(const std::array<FieldKey, N>& keys) {
  std::vector<Resolved> out;
  for (const auto& f : keys) out.push_back({StoreKey(f.key), StoreKey(f.slotKey), f.field});
  return out;
}
const std::vector<Resolved>& full() {
  static const std::vector<Resolved> r = resolve(kFieldKeys);
  return r;
}
const std::vector<Resolved>& common() {
  static const std::vector<Resolved> r = resolve(kCommon);
  return r;
}
const StoreKey& scenenumKey() {
  static const StoreKey k("scenenum");
  return k;
}

}  // namespace

const std::array<FieldKey, kKeyCount>& fullKeys() { return kFieldKeys; }
const std::array<FieldKey, kCommonKeyCount>& commonKeys() { return kCommon; }

void loadCommon(PlayerState& s, const SaveStore& store) {
  for (const auto& f : common()) s.*f.field = store.read(f.live);
}

// The three keys outside the common set keep their stored values.
void saveCommon(const PlayerState& s, SaveStore& store) {
  for (const auto& f : common()) store.write(f.live, s.*f.field);
}

void loadFull(PlayerState& s, const SaveStore& store) {
  for (const auto& f : full()) s.*f.field = store.read(f.live);
}

void saveFullLessScenenum(const PlayerState& s, SaveStore& store) {
  for (const auto& f : full())
    if (f.field != &PlayerState::scenenum) store.write(f.live, s.*f.field);
}

void writeSlot(const PlayerState& s, SaveStore& store) {
  for (const auto& f : full()) store.write(f.slot, s.*f.field);
}

// Fills s only; the live keys stay as they were until a save function runs.
void readSlot(PlayerState& s, const SaveStore& store) {
  for (const auto& f : full()) s.*f.field = store.read(f.slot);
}

// Probes just the first record key, power1, which writeSlot writes with the rest.
bool slotExists(const SaveStore& store) { return store.hasKey(full().front().slot); }

bool liveGameExists(const SaveStore& store) {
  for (const FieldKey& f : commonKeys())
    if (store.read(f.key) != 0) return true;
  return false;
}

int32_t readDefault(SaveStore& store, std::string_view key, int32_t def) {
  return readDefault(store, StoreKey(key), def);
}

// A stored value wins over def, even when it is 0.
int32_t readDefault(SaveStore& store, StoreKey key, int32_t def) {
  if (!store.hasKey(key)) store.write(key, def);
  return store.read(key);
}

int32_t recordScreen(SaveStore& store, int32_t number) {
  store.write(scenenumKey(), number);
  return store.read(scenenumKey());
}

void writeNewGame(PlayerState& s, SaveStore& store) {
  PlayerState fresh;
  fresh.power = 5;
  fresh.heart = 5;
  fresh.meili = 10;
  fresh.money = 3000;
  fresh.qinyu_money = 3000;
  fresh.qinyu_tech = 10;
  fresh.scenenum = 3;
  for (const auto& f : kFieldKeys) {
    if (f.key == "music") {
      s.music = readDefault(store, "music", 1);
      continue;
    }
    store.write(f.key, fresh.*f.field);
    s.*f.field = store.read(f.key);
  }
}

}  // namespace cy
