#pragma once
// Settings: the manual save slot, the music switch and the way back; beside them the player's
// sound settings (volume, cue sounds, the buzz on refusals), kept beside the keys, and the save
// carried out to another device and taken in from one.
#include "platform/host.hpp"
#include "screens/settings/sound_settings.hpp"
#include "state/player_state.hpp"

namespace cy {

class Shezhimain : public Behaviour {
 public:
  explicit Shezhimain(Context& cx);
  void created() override;
  void opened() override;

  Element& SaveButton;
  Element& LoadButton;
  Element& FanhuiButton;
  Element& MusicButton;
  Element& MainMenuButton;
  PlayerState st;

 private:
  void showMusicState();
  void confirmSaved();
  // Remembers the sound settings, hands them to the player and shows them.
  void keepSound();
  void showSoundState();
  Context& cx_;
  Element& musicOn_;
  Element& musicOff_;
  Element& saved_;
  Element& volumeDown_;
  Element& volumeUp_;
  Element& volumeLevel_;
  Element& effects_;
  Element& effectsText_;
  Element& vibrate_;
  Element& vibrateText_;
  Element& export_;
  Element& import_;
  SoundSettings sound_;
  int savedShows_ = 0;
};

void registerSettings(Registry& r);

}  // namespace cy
