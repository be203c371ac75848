#include "screens/save_schema.hpp"

#include "screens/hints.hpp"
#include "screens/settings/sound_settings.hpp"
#include "state/player_state.hpp"
#include "story/collection.hpp"
#include "story/turn_summary.hpp"

namespace cy {

SaveSchema gameSaveSchema() {
  SaveSchema s;
  // The rules use a stored value as they find it: every 32-bit value of a key is the game's.
  for (const FieldKey& f : fullKeys()) {
    s.keys[std::string(f.key)] = {};
    s.keys[std::string(f.slotKey)] = {};
  }
  s.keys["Jieju1"] = {};  // the ending screen's own, written when it first opens
  for (const Hint* h = hintsBegin(); h != hintsEnd(); ++h) s.told.emplace(h->name);
  for (const std::string& name : turnSideNames()) s.side[name] = {};
  s.side["turn.last.known"] = {0, 1};
  for (const EndingEntry& e : endingEntries()) s.side[endingSide(e)] = {10101, 99991231};  // a day, yyyymmdd
  s.side[std::string(kVolumeSide)] = {1, kVolumeSteps};
  s.side[std::string(kEffectsSide)] = {0, 1};
  s.side[std::string(kVibrateSide)] = {0, 1};
  return s;
}

}  // namespace cy
