#pragma once
// The headless backend: no window, no audio device, deterministic.
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/services.hpp"

namespace cy {

// Remembers what it was told; passes it on to a real player when it has one.
class RecordingAudio : public AudioPlayer {
 public:
  explicit RecordingAudio(AudioPlayer* inner = nullptr) : inner_(inner) {}
  void setClip(const std::string& clip) override {
    clip_ = clip;
    if (inner_) inner_->setClip(clip);
  }
  void play() override {
    playing_ = true;
    ++starts_;
    ++startsOf_[clip_];
    if (inner_) inner_->play();
  }
  void stop() override {
    playing_ = false;
    if (inner_) inner_->stop();
  }
  bool playing() const override { return playing_; }
  const std::string& clip() const override { return clip_; }
  void setVolume(int percent) override {
    volume_ = percent;
    if (inner_) inner_->setVolume(percent);
  }
  void setCues(bool sounds, bool buzz) override {
    sounds_ = sounds;
    buzz_ = buzz;
    if (inner_) inner_->setCues(sounds, buzz);
  }
  void cue(Cue c) override {
    ++cues_[static_cast<size_t>(c)];
    if (inner_) inner_->cue(c);
  }
  bool canBuzz() const override { return inner_ && inner_->canBuzz(); }
  int volume() const { return volume_; }
  bool cueSounds() const { return sounds_; }
  bool cueBuzz() const { return buzz_; }
  // Cues asked for since the start, of one kind.
  int cues(Cue c) const { return cues_[static_cast<size_t>(c)]; }
  int starts() const { return starts_; }
  int startsOf(const std::string& clip) const {
    auto it = startsOf_.find(clip);
    return it == startsOf_.end() ? 0 : it->second;
  }

 private:
  AudioPlayer* inner_;
  std::string clip_;
  bool playing_ = false;
  int starts_ = 0;
  std::map<std::string, int> startsOf_;
  int volume_ = 100;
  bool sounds_ = true, buzz_ = true;
  int cues_[4] = {};
};

// A seedable source; queued values are handed out first, in order.
class SeededRandom : public Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5eed;
  explicit SeededRandom(uint64_t seed = kDefaultSeed) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  void queue(int64_t v) { queue_.push_back(v); }
  size_t queued() const { return queue_.size(); }
  int32_t range(int32_t low, int32_t high) override;
  // The first queued value that did not fit its draw, as a message ("" when none).
  const std::string& error() const { return error_; }

 private:
  std::mt19937_64 gen_;
  std::deque<int64_t> queue_;
  std::string error_;
};

// Diagnostic lines to stderr (unless quiet), remembered for `expect log`. A typed text logs
// itself whole at every character, so memory and stderr are bounded: each distinct line is
// remembered once, one longer than kWhole bytes by its length, first bytes and a hash of it
// all; stderr gets the first kWhole bytes of a longer line and its length.
class MemoryLog : public Log {
 public:
  static constexpr size_t kWhole = 256;
  explicit MemoryLog(bool echo = true);
  explicit MemoryLog(std::ostream& echoTo);
  void line(std::string_view text) override;
  bool has(std::string_view text) const;

 private:
  static std::string key(std::string_view text);
  std::function<void(std::string_view)> echo_;
  std::unordered_set<std::string> seen_;
};

}  // namespace cy
