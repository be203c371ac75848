#pragma once
// The facilities the game rests on, besides the store and the elements.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cy {

class Element;

// Short answers to the player, weakest first: a tap on a button, a message shown, a refusal.
enum class Cue { None, Tap, Message, Refusal };

// Plays one clip at a time, and the cues over it.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void setClip(const std::string& clip) = 0;
  virtual void play() = 0;  // from the start
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  virtual const std::string& clip() const = 0;
  // Loudness of the music and the cue sounds, 0 (silent) to 100.
  virtual void setVolume(int percent) { (void)percent; }
  // Whether a cue sounds, and whether a refusal also buzzes (where the device can).
  virtual void setCues(bool sounds, bool buzz) {
    (void)sounds;
    (void)buzz;
  }
  virtual void cue(Cue c) { (void)c; }
  // The device can buzz (a phone's browser): the settings offer the switch only then.
  virtual bool canBuzz() const { return false; }
};

class Random {
 public:
  virtual ~Random() = default;
  // Uniform integer in [low, high).
  virtual int32_t range(int32_t low, int32_t high) = 0;
};

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
};

// The calendar date on this device, as yyyymmdd (20250901): for what the game remembers with
// the day it happened.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int32_t today() const = 0;
};

// The device's own calendar, in its local time.
class SystemClock : public Clock {
 public:
  int32_t today() const override;
};

// Whether yyyymmdd names a day of the calendar (years 1 to 9999).
bool validDay(int32_t yyyymmdd);

// What a screen may ask of the frame loop.
class Frame {
 public:
  virtual ~Frame() = default;
  // Replaces the open screen at the end of this frame.
  virtual void openScreen(int32_t number) = 0;
  virtual bool screenExists(int32_t number) const = 0;
  virtual void quit() = 0;
  // The screen's objects survive later screen changes and keep their per-frame steps.
  virtual void keepAlive() = 0;
  virtual double deltaTime() const = 0;
  // The primary button or a touch went down / up in this frame.
  virtual bool pointerPressed() const = 0;
  virtual bool pointerReleased() const = 0;
  // The button or field a press of this frame began on; null when none (or no press).
  virtual const Element* pressedOn() const = 0;
  // Calls fn after the given game time; dropped when the screen closes.
  virtual void invokeLater(double seconds, std::function<void()> fn) = 0;
  // Calls fn every frame after the click, before the after-update steps; dropped with the screen.
  virtual void eachFrameAfterClicks(std::function<void()> fn) = 0;
  // Runs step now and then again after each wait it returns; a negative wait ends it.
  virtual void startRoutine(std::function<double()> step) = 0;
  // A short line shown over whatever screen is open for a few seconds, also after a screen change.
  virtual void notice(const std::string& text) = 0;
  // The same for a hint, which gives way: shown only while no other notice is up. True when shown.
  virtual bool hint(const std::string& text) = 0;
  // A cue at the end of this frame; of several asked for in one frame the strongest sounds.
  virtual void cue(Cue c) = 0;
  // Carries the save out to another device, or takes one in, the program's way (a file beside
  // the save, the browser's download and file picker); what came of it is said in a notice, and
  // an import taken opens the first screen.
  virtual void exportSave() {}
  virtual void importSave() {}
};

}  // namespace cy
