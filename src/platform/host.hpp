#pragma once
// The screen host: opens screens by number, keeps one object alive across screen changes,
// and runs the frame loop in a fixed order.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/notice.hpp"
#include "platform/save_transfer.hpp"

namespace cy {

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(Context&)>;

// What the game tells the host: screen classes by class name, element components by type,
// navigation components by the name a button's "nav" gives, and the few roles a screen plays.
struct Registry {
  std::map<std::string, BehaviourFactory> classes;
  std::map<std::string, BehaviourFactory> components;
  std::map<std::string, BehaviourFactory> navigation;
  // The screen a navigation component always opens (checked at start against the screens).
  std::map<std::string, int32_t> opens;
  // Screens whose opening retires the object kept alive from before.
  std::set<int32_t> retiresKept;
  int32_t first = 0;  // the screen start() opens
  // The game's own check of the whole catalog once checkScreens has built every screen (what
  // the screens' classes noted while they were built); throws ScreenDataError naming the file
  // and the element.
  std::function<void(const ScreenCatalog&)> checkBuilt;
  // What a save may hold: an imported one is checked against it.
  SaveSchema save;
};

// Registers a class or component that is built from its context.
template <class T>
BehaviourFactory make() {
  return [](Context& cx) { return std::make_unique<T>(cx); };
}

// The pointer in one frame: pressed and/or released, and the button or field under it then.
struct PointerInput {
  bool down = false;
  bool up = false;
  Element* over = nullptr;
  // Whether a press or a release may still join this frame. The window and the browser give a
  // frame one of the two, as scripted play's click does: a tap's release waits for the frame
  // after its press, so the press that began a click never dismisses the message it opens
  // (screens that dismiss after the click, in their after-update step, would see both).
  bool takesEdge() const { return !down && !up; }
};

class ScreenHost {
 public:
  ScreenHost(SaveStore& store, AudioPlayer& music, Random& random, Log& log, const ScreenCatalog& catalog,
             const Registry& registry);
  ~ScreenHost();

  // Builds every screen of the catalog once, so that a fault in any screen's data (an unknown
  // class or component, an element its class binds that is missing or of the wrong kind)
  // stops the game at start. Returns the fault, or "" when every screen builds; the built
  // screens wait for their first opening.
  std::string checkScreens();
  // Checks the screens against the registry, then creates and opens the first screen.
  void start();
  // Opens the first screen unchecked, while the catalog holds only it (the browser shows it
  // before reading the rest); checkScreens() checks the whole catalog once it is complete.
  void startFirst();
  // Every screen's class, components and navigation known to the registry, every fixed
  // navigation target and the first screen present; throws ScreenDataError naming the file
  // and the field.
  static void check(const ScreenCatalog& catalog, const Registry& registry);
  // Replaces the open screen now, as at the end of a frame.
  void openNow(int32_t number);
  // One frame: per-frame steps, the click, after-update steps, due timers, screen change,
  // then the store commits what the frame wrote.
  void runFrame(const PointerInput& input, double dt);

  Ui* ui() const;
  int32_t screenNumber() const;
  bool running() const { return !quit_ && fatal_.empty(); }
  bool quitRequested() const { return quit_; }
  // A screen-data fault that stopped the game ("" when none).
  const std::string& fatal() const { return fatal_; }
  double now() const { return now_; }
  bool timersPending() const;
  const ScreenCatalog& catalog() const { return catalog_; }
  // The line drawn over the open screen (save trouble, a damaged save value).
  // A cue at the end of the next frame, as a screen's Frame::cue: for what a backend refuses
  // itself (a keystroke a field does not take).
  void cue(Cue c) { cue_ = std::max(cue_, c); }
  const Notice& notice() const { return notice_; }

  // The date screens are given (Context::clock): a fixed day, so that scripts and tests play
  // the same on any day, unless the program hands over the device's calendar.
  static constexpr int32_t kFixedDay = 20250901;
  void useClock(const Clock* clock) { clock_.source = clock; }  // null: the fixed day
  void setToday(int32_t yyyymmdd) {
    clock_.source = nullptr;
    clock_.day = yyyymmdd;
  }

  // How this program carries the save to another device (Frame::exportSave, importSave); none:
  // the settings say there is no way here.
  void useTransfer(SaveTransfer* transfer) { transfer_ = transfer; }
  // What came of an import (also one answered later, the browser's file picker): the notice, and
  // when the store now holds the imported save the first screen opens at the end of the frame.
  void imported(bool taken, const std::string& said);

 private:
  struct Bundle;
  class BundleFrame;
  std::unique_ptr<Bundle> build(int32_t number);
  void recycle(std::unique_ptr<Bundle> b);
  void switchTo(int32_t number);
  void runTimers(Bundle& b);
  template <class F>
  void guarded(F&& f);
  void commitStore();

  SaveStore& store_;
  AudioPlayer& music_;
  Random& random_;
  Log& log_;
  const ScreenCatalog& catalog_;
  const Registry& registry_;

  std::unique_ptr<Bundle> current_;
  std::unique_ptr<Bundle> kept_;                     // the object kept alive across screen changes
  std::map<int32_t, std::unique_ptr<Bundle>> pool_;  // closed screens, ready to open again
  int32_t pending_ = -1;
  bool hasPending_ = false;
  bool quit_ = false;
  std::string fatal_;
  double now_ = 0;
  double dt_ = 0;
  bool pressed_ = false, released_ = false;
  Element* pressTarget_ = nullptr;
  Notice notice_;
  Cue cue_ = Cue::None;  // the strongest asked for in this frame
  bool saveFailing_ = false;
  SaveTransfer* transfer_ = nullptr;
  struct DayClock : Clock {
    const Clock* source = nullptr;
    int32_t day = kFixedDay;
    int32_t today() const override { return source ? source->today() : day; }
  } clock_;
};

}  // namespace cy
