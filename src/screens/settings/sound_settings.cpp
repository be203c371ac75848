#include "screens/settings/sound_settings.hpp"

#include <algorithm>

namespace cy {

SoundSettings readSoundSettings(const SaveStore& store) {
  SoundSettings s;
  if (store.hasSide(kVolumeSide)) s.volume = std::clamp(store.side(kVolumeSide), int32_t{1}, kVolumeSteps);
  if (store.hasSide(kEffectsSide)) s.effects = store.side(kEffectsSide) != 0;
  if (store.hasSide(kVibrateSide)) s.vibrate = store.side(kVibrateSide) != 0;
  return s;
}

void writeSoundSettings(SaveStore& store, const SoundSettings& s) {
  store.setSide(kVolumeSide, s.volume);
  store.setSide(kEffectsSide, s.effects ? 1 : 0);
  store.setSide(kVibrateSide, s.vibrate ? 1 : 0);
}

int volumePercent(int32_t step) {
  static constexpr int kPercent[kVolumeSteps + 1] = {0, 12, 25, 45, 70, 100};
  return kPercent[std::clamp(step, int32_t{0}, kVolumeSteps)];
}

void applySoundSettings(const SoundSettings& s, int32_t music, AudioPlayer& player) {
  player.setVolume(volumePercent(s.volume));
  player.setCues(s.effects && music != 0, s.vibrate);
}

}  // namespace cy
