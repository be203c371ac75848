#pragma once
// The music player: MIDI clips through SDL_mixer and the General MIDI soundfont; the cue sounds
// (sounds/tap.mid, message.mid, refusal.mid) rendered once into chunks and mixed over it.
#include <SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>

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
  void setVolume(int percent) override;
  void setCues(bool sounds, bool buzz) override;
  void cue(Cue c) override;

 private:
  void report(const std::string& what);
  bool openDevice();
  // Loading a clip (the soundfont with it) takes a while: a worker does it, in order.
  struct Job {
    bool play = false;
    std::string clip;
  };
  void post(Job job);
  void work();
  void start(const std::string& clip);
  void loadCues();
  void applyVolume();

  DataPaths paths_;
  std::atomic<bool> open_ = false;
  std::string clip_;
  std::string loadedClip_;
  Mix_Music* music_ = nullptr;
  bool playing_ = false;
  std::set<std::string> reported_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool quit_ = false;
  bool started_ = false;  // a clip was asked for: the cues load after it
  // The cue chunks, by Cue; read by the game's thread once cuesReady_ says they are loaded.
  Mix_Chunk* cues_[4] = {};
  std::atomic<bool> cuesReady_ = false;
  std::atomic<bool> cueSounds_ = true;
  std::atomic<int> volume_ = 100;
  std::thread worker_;
};

}  // namespace cy::sdl
