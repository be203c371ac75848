#pragma once
// The title screen and the background-music controller that outlives it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.hpp"
#include "state/player_state.hpp"

namespace cy {

// Clip index for a screen number, or -1 when the screen has no clip of its own.
int musicClipFor(int32_t screenNumber);

class GameManager : public Behaviour {
 public:
  explicit GameManager(Context& cx);
  void created() override;
  void opened() override;
  void update() override;

  Element& StartButton;
  Element& LoadButton;
  Element& QuitButton;
  Element& ShoucangButton;  // the endings collection
  AudioPlayer& audioSource;
  std::vector<std::string> audios;
  PlayerState st;
  int32_t findex = 0;

 private:
  void onContinue();
  void onNewGame();
  void showContinueHint();
  Context& cx_;
  Element& hint_;  // under Continue: what it will open
  // The "music" the sound settings were last handed over with (the cues follow the switch).
  int32_t settingsMusic_ = INT32_MIN;
};

// What Continue opens, in the player's words: the slot's date (and how much newer the live
// game is), else the live game's date, else that there is no game yet (also when the stored
// game is all zeros: liveGameExists). Reads, never writes.
std::string continueHint(const SaveStore& store);
// What the choice screen says before its confirm when a game is in progress: that confirming
// overwrites it (with its date, as the Continue caption gives it), and that the manual save
// stays. "" when there is no live game.
std::string overwriteWarning(const SaveStore& store);
// The New game button's second line: "会覆盖当前进度" while a game is in progress, else "".
std::string newGameBadge(const SaveStore& store);

// Silences a screen's own player while music is off.
class Musiccontrol : public Behaviour {
 public:
  explicit Musiccontrol(Context& cx) : audioSource(cx.music), cx_(cx) {}
  void opened() override;

  AudioPlayer& audioSource;
  int32_t music = 0;

 private:
  Context& cx_;
};

void registerTitle(Registry& r);

}  // namespace cy
