#include "platform/web/web_audio.hpp"

#include "platform/web/page.hpp"

namespace cy::web {

std::string clipUrl(const std::string& clip) {
  if (clip.empty()) return {};
  std::string base = clip;
  size_t slash = base.rfind('/'), dot = base.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
  return "gen/" + base + ".ogg";
}

// The page holds the clip until the first tap when the browser does not allow sound before it.
void WebAudio::play() {
  playing_ = true;
  page::music(clipUrl(clip_), true);
}

void WebAudio::stop() {
  playing_ = false;
  page::music(clipUrl(clip_), false);
}

void WebAudio::setVolume(int percent) { page::volume(percent); }

void WebAudio::cue(Cue c) {
  static const char* const kSounds[] = {"", "gen/sounds/tap", "gen/sounds/message", "gen/sounds/refusal"};
  if (c == Cue::None) return;
  if (sounds_) page::cue(kSounds[static_cast<int>(c)]);
  if (c == Cue::Refusal && buzz_) page::buzz();
}

bool WebAudio::canBuzz() const {
  static const bool can = page::canBuzz();
  return can;
}

}  // namespace cy::web
