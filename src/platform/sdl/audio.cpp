#include "platform/sdl/audio.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace cy::sdl {
namespace {
const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
}

MixerAudio::MixerAudio(DataPaths paths) : paths_(std::move(paths)) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(kSoundFont, ec)) {
    setenv("SDL_SOUNDFONTS", kSoundFont, 0);
    Mix_SetSoundFonts(kSoundFont);
  } else {
    report(std::string("no General MIDI soundfont at ") + kSoundFont);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "campus-years: no audio (" << SDL_GetError() << "): playing silent\n";
    return;
  }
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    std::cerr << "campus-years: no audio device (" << Mix_GetError() << "): playing silent\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::report(const std::string& what) {
  if (reported_.insert(what).second) std::cerr << "campus-years: " << what << "\n";
}

void MixerAudio::setClip(const std::string& clip) { clip_ = clip; }

void MixerAudio::play() {
  playing_ = true;
  if (!open_ || clip_.empty()) return;
  if (loadedClip_ != clip_ || !music_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    loadedClip_ = clip_;
    std::string file = resolveResource(paths_, clip_);
    if (file.empty()) {
      report("missing music clip " + clip_ + ": playing silent");
      return;
    }
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
      report("cannot play " + file + ": " + Mix_GetError());
      return;
    }
  }
  if (music_ && Mix_PlayMusic(music_, -1) != 0) report("cannot play " + clip_ + ": " + Mix_GetError());
}

void MixerAudio::stop() {
  playing_ = false;
  if (open_) Mix_HaltMusic();
}

}  // namespace cy::sdl
