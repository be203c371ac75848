#pragma once
// The music player: MIDI clips through SDL_mixer and the General MIDI soundfont.
#include <SDL_mixer.h>

#include <set>
#include <string>

#include "platform/resources.hpp"
#include "platform/services.hpp"

namespace cy::sdl {

class MixerAudio : public AudioPlayer {
 public:
  explicit MixerAudio(DataPaths paths);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void setClip(const std::string& clip) override;
  void play() override;
  void stop() override;
  bool playing() const override { return playing_; }
  const std::string& clip() const override { return clip_; }

  bool hasDevice() const { return open_; }

 private:
  void report(const std::string& what);

  DataPaths paths_;
  bool open_ = false;
  std::string clip_;
  std::string loadedClip_;
  Mix_Music* music_ = nullptr;
  bool playing_ = false;
  std::set<std::string> reported_;
};

}  // namespace cy::sdl
