#pragma once
// The player's sound settings: the volume in five steps, the cue sounds of taps and messages,
// the buzz on refusals. Remembered beside the keys (SaveStore side values), never among them:
// the stored "music" stays the rules' switch, and with it off the cues are quiet too.
#include <cstdint>
#include <string_view>

#include "platform/services.hpp"
#include "platform/store.hpp"

namespace cy {

inline constexpr std::string_view kVolumeSide = "settings.volume";    // 1 to kVolumeSteps
inline constexpr std::string_view kEffectsSide = "settings.effects";  // 1 on, 0 off
inline constexpr std::string_view kVibrateSide = "settings.vibrate";  // 1 on, 0 off
inline constexpr int32_t kVolumeSteps = 5;

struct SoundSettings {
  int32_t volume = kVolumeSteps;  // as loud as the game has always played
  bool effects = true;
  bool vibrate = true;
};

// What is stored, each absent one as it comes new, a volume outside the steps brought into them.
SoundSettings readSoundSettings(const SaveStore& store);
void writeSoundSettings(SaveStore& store, const SoundSettings& s);

// The loudness of a volume step, in percent: each step down about half as loud.
int volumePercent(int32_t step);

// Hands the settings to the player; music is the stored "music" (0 off).
void applySoundSettings(const SoundSettings& s, int32_t music, AudioPlayer& player);

}  // namespace cy
