#pragma once
// The rig the tests play the screens on: a store (in memory, or the test's own), the recording
// audio, a seeded random source, a quiet log and a screen host over the game's screen data and
// registry (or the test's own), with the moves a player makes.
#include <memory>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/script.hpp"
#include "screens/registry.hpp"

namespace cy::test {

// The game's screen data, read once.
inline const ScreenCatalog& gameCatalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

class GameRig {
 public:
  explicit GameRig(uint64_t seed = SeededRandom::kDefaultSeed, const ScreenCatalog& catalog = gameCatalog(),
                   const Registry& registry = gameRegistry())
      : own_(std::make_unique<SaveStore>()),
        store(*own_),
        random(seed),
        host(store, music, random, log, catalog, registry) {}
  // On the test's own store.
  explicit GameRig(SaveStore& s, uint64_t seed = SeededRandom::kDefaultSeed,
                   const ScreenCatalog& catalog = gameCatalog(), const Registry& registry = gameRegistry())
      : store(s), random(seed), host(store, music, random, log, catalog, registry) {}

 private:
  std::unique_ptr<SaveStore> own_;

 public:
  SaveStore& store;
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log{false};
  ScreenHost host;

  // One frame of 1/60 s with this pointer.
  void frame(PointerInput in = {}) { host.runFrame(in, 1.0 / 60); }
  // The element of the open screen (null when there is none).
  Element* find(const std::string& name) { return host.ui() ? host.ui()->find(name) : nullptr; }
  // A tap on a button: a frame with the press over it, then one with the release over it.
  void click(const std::string& name) {
    Element* e = find(name);
    frame({true, false, e});
    frame({false, true, e});
  }
  // A tap on nothing: a press, then a release.
  void press() {
    frame({true, false, nullptr});
    frame({false, true, nullptr});
  }
  // What scripted play drives.
  ScriptTarget target() { return {host, store, random, music, log, nullptr}; }
};

}  // namespace cy::test
