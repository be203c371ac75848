#include "state/player_state.hpp"

namespace cy {
namespace {

constexpr std::array<FieldKey, 46> kFull = {{
#define CY_ENTRY(name) {#name, #name "1", &PlayerState::name},
    CY_PLAYER_FIELDS(CY_ENTRY)
#undef CY_ENTRY
}};

constexpr std::array<FieldKey, 43> makeCommon() {
  std::array<FieldKey, 43> out{};
  size_t n = 0;
  for (const auto& f : kFull) {
    if (f.key == "shetuanbangmang" || f.key == "scenenum" || f.key == "music") continue;
    out[n++] = f;
  }
  return out;
}
constexpr std::array<FieldKey, 43> kCommon = makeCommon();

}  // namespace

const std::array<FieldKey, 46>& fullKeys() { return kFull; }
const std::array<FieldKey, 43>& commonKeys() { return kCommon; }

void loadCommon(PlayerState& s, const SaveStore& store) {
  for (const auto& f : kCommon) s.*f.field = store.read(f.key);
}

void saveCommon(const PlayerState& s, SaveStore& store) {
  for (const auto& f : kCommon) store.write(f.key, s.*f.field);
}

void loadFull(PlayerState& s, const SaveStore& store) {
  for (const auto& f : kFull) s.*f.field = store.read(f.key);
}

void saveFullLessScenenum(const PlayerState& s, SaveStore& store) {
  for (const auto& f : kFull)
    if (f.key != "scenenum") store.write(f.key, s.*f.field);
}

void writeSlot(const PlayerState& s, SaveStore& store) {
  for (const auto& f : kFull) store.write(f.slotKey, s.*f.field);
}

void readSlot(PlayerState& s, const SaveStore& store) {
  for (const auto& f : kFull) s.*f.field = store.read(f.slotKey);
}

bool slotExists(const SaveStore& store) { return store.hasKey("power1"); }

int32_t readDefault(SaveStore& store, std::string_view key, int32_t def) {
  if (!store.hasKey(key)) store.write(key, def);
  return store.read(key);
}

int32_t recordScreen(SaveStore& store, int32_t number) {
  store.write("scenenum", number);
  return store.read("scenenum");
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
  for (const auto& f : kFull) {
    if (f.key == "music") {
      s.music = readDefault(store, "music", 1);
      continue;
    }
    store.write(f.key, fresh.*f.field);
    s.*f.field = store.read(f.key);
  }
}

}  // namespace cy
