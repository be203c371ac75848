#pragma once
// The music in the browser: the page's <audio> element, one looping clip. The clips were
// rendered from the MIDI files to Ogg Vorbis at build time.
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

 private:
  std::string clip_;
  bool playing_ = false;
};

}  // namespace cy::web
