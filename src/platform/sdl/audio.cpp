/*
 * Plays looping music through SDL_mixer with the slow work on one worker thread. play() and stop()
 * record the wanted state and post a job, which the worker turns into loading, starting or
 * halting. The mutex guards the waiting jobs, the quit flag and the messages already reported. The
 * music handle and the loaded clip's name are used by the worker alone until the destructor has
 * joined it.
 */
#include "platform/sdl/audio.hpp"

#include <SDL.h>

#include <filesystem>
#include <iostream>

namespace cy::sdl {
namespace {
const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 44100;
}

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
  return true;
}

MixerAudio::~MixerAudio() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  // Joined before the music is freed, since the worker may still be loading or starting it.
  worker_.join();
  if (!open_) return;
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
      // The condition is tested before sleeping, so a job posted earlier is not missed.
      wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
      if (quit_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job.play) start(job.clip);
    else Mix_HaltMusic();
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
