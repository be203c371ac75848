#pragma once
// A screen class or a component on one of its elements, driven by the frame loop.
#include <string>

#include "platform/screen_data.hpp"
#include "platform/services.hpp"
#include "platform/store.hpp"
#include "platform/ui.hpp"

namespace cy {

struct Context {
  SaveStore& store;
  Ui& ui;
  Frame& frame;
  AudioPlayer& music;  // the background-music player
  Random& random;
  Log& log;
  const Clock& clock;  // today's date on this device (fixed in scripted play)
  const ScreenData& data;
  Element* element = nullptr;            // the element a component sits on
  const ComponentData* component = nullptr;  // its parameters
  int32_t screenNumber = 0;
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  virtual void created() {}    // when the screen is created
  virtual void activated() {}  // when it becomes active
  virtual void opened() {}     // when it opens
  virtual void update() {}     // every frame
  virtual void lateUpdate() {} // every frame, after the per-frame updates
};

}  // namespace cy
