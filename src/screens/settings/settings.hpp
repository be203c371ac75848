#pragma once
// Settings: the manual save slot, the music switch and the way back.
#include "platform/host.hpp"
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
  Context& cx_;
  Element& musicOn_;
  Element& musicOff_;
  Element& saved_;
  int savedShows_ = 0;
};

void registerSettings(Registry& r);

}  // namespace cy
