#include "platform/sdl/audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace cy::sdl {
namespace {
const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 44100;

// The synthesiser renders seconds of silence after a short sound: the chunk ends 60 ms after
// its last sample above 1 % of its peak (16-bit stereo, as the device is opened).
void trimSilence(Mix_Chunk& chunk) {
  auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
  const size_t n = chunk.alen / sizeof(Sint16);
  int peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  size_t last = 0;
  for (size_t i = 0; i < n; ++i)
    if (std::abs(static_cast<int>(samples[i])) * 100 > peak) last = i;
  const size_t keep = std::min(n, (last / 2 + kRate * 6 / 100) * 2);
  chunk.alen = static_cast<Uint32>(keep * sizeof(Sint16));
}
}  // namespace

MixerAudio::MixerAudio(DataPaths paths) : paths_(std::move(paths)) {
  // The device and the MIDI synthesiser start on the worker, so the first frame does not
  // wait for them.
  worker_ = std::thread([this] {
    // Without a device the worker ends here; later jobs are posted but not taken, while playing()
    // still follows play() and stop().
    if (openDevice()) work();
  });
}

bool MixerAudio::openDevice() {
  std::error_code ec;
  // Set on the mixer, not in the environment: this runs on the worker while the main thread
  // uses SDL, which reads the environment.
  if (std::filesystem::is_regular_file(kSoundFont, ec)) {
    Mix_SetSoundFonts(kSoundFont);
  } else {
    report(std::string("no General MIDI soundfont at ") + kSoundFont);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    report(std::string("no audio (") + SDL_GetError() + "): playing silent");
    return false;
  }
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 2048) != 0) {
    report(std::string("no audio device (") + Mix_GetError() + "): playing silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  applyVolume();  // what the game asked for before the device was there
  return true;
}

// After the first clip is asked for, so the title's music does not wait for them.
void MixerAudio::loadCues() {
  static const char* const kFiles[] = {nullptr, "sounds/tap.mid", "sounds/message.mid", "sounds/refusal.mid"};
  for (int c = 1; c < 4; ++c) {
    std::string file = resolveResource(paths_, kFiles[c]);
    if (file.empty()) {
      report(std::string("missing sound ") + kFiles[c] + ": that cue stays silent");
      continue;
    }
    cues_[c] = Mix_LoadWAV(file.c_str());
    if (!cues_[c])
      report("cannot play " + file + ": " + Mix_GetError());
    else
      trimSilence(*cues_[c]);
  }
  cuesReady_ = true;
}

void MixerAudio::applyVolume() {
  int v = MIX_MAX_VOLUME * volume_ / 100;
  Mix_VolumeMusic(v);
  Mix_Volume(-1, v);
}

void MixerAudio::setVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  if (open_) applyVolume();
}

void MixerAudio::setCues(bool sounds, bool buzz) {
  (void)buzz;  // a desktop has nothing to buzz
  cueSounds_ = sounds;
}

void MixerAudio::cue(Cue c) {
  if (!cueSounds_ || !cuesReady_ || c == Cue::None) return;
  if (Mix_Chunk* chunk = cues_[static_cast<int>(c)]) Mix_PlayChannel(-1, chunk, 0);
}

MixerAudio::~MixerAudio() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  worker_.join();
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : cues_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::report(const std::string& what) {
  std::lock_guard<std::mutex> lock(mutex_);
  // insert() tells whether the text is new, so a repeated fault is printed once.
  if (reported_.insert(what).second) std::cerr << "campus-years: " << what << "\n";
}

void MixerAudio::post(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A newer request makes the waiting ones moot.
    jobs_.clear();
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void MixerAudio::work() {
  while (true) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || !jobs_.empty() || (started_ && !cuesReady_); });
      if (quit_) return;
      if (jobs_.empty()) {
        lock.unlock();
        loadCues();
        continue;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
      started_ = true;
    }
    if (job.play)
      start(job.clip);
    else
      Mix_HaltMusic();
  }
}

void MixerAudio::setClip(const std::string& clip) { clip_ = clip; }

void MixerAudio::play() {
  playing_ = true;
  if (!clip_.empty()) post({true, clip_});
}

void MixerAudio::start(const std::string& clip) {
  // A loaded clip is reused and restarts; after a failed load music_ is null, so the next request
  // tries again.
  if (loadedClip_ != clip || !music_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    loadedClip_ = clip;
    std::string file = resolveResource(paths_, clip);
    if (file.empty()) {
      report("missing music clip " + clip + ": playing silent");
      return;
    }
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
      report("cannot play " + file + ": " + Mix_GetError());
      return;
    }
  }
  // -1 loops the clip until it is halted.
  if (Mix_PlayMusic(music_, -1) != 0) report("cannot play " + clip + ": " + Mix_GetError());
}

void MixerAudio::stop() {
  playing_ = false;
  post({false, {}});
}

}  // namespace cy::sdl
