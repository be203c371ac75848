#pragma once
// The music in the browser: the page plays one looping clip through Web Audio, and the cue
// sounds over it. Both were rendered from MIDI files to Ogg Vorbis (and MP3) at build time.
#include <string>

#include "platform/services.hpp"

namespace cy::web {

// "music/study.mid" -> "gen/music/study.ogg".
std::string clipUrl(const std::string& clip);

class WebAudio : public AudioPlayer {
 public:
  void setClip(const std::string& clip) override { clip_ = clip; }
  void play() override;
  void stop() override;
  bool playing() const override { return playing_; }
  const std::string& clip() const override { return clip_; }
  void setVolume(int percent) override;
  void setCues(bool sounds, bool buzz) override {
    sounds_ = sounds;
    buzz_ = buzz;
  }
  // The cue's sound (gen/sounds/), and on a refusal a buzz where the browser has one.
  void cue(Cue c) override;
  bool canBuzz() const override;

 private:
  std::string clip_;
  bool playing_ = false;
  bool sounds_ = true, buzz_ = true;
};

}  // namespace cy::web
