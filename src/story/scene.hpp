#pragma once
// Where a moment happens. A message may carry {"type": "Scene", "backdrop": "art/bg/x.svg"};
// the full-screen image Scenebackdrop sits on shows that backdrop while such a message shows,
// and hides once none shows, so the room drawn behind the screen stays out of the moment.
#include <string>
#include <utility>
#include <vector>

#include "platform/host.hpp"

namespace cy {

class Scenebackdrop : public Behaviour {
 public:
  explicit Scenebackdrop(Context& cx);
  void lateUpdate() override;

 private:
  Element& picture_;
  std::vector<std::pair<Element*, std::string>> cues_;  // a message and the backdrop it calls for
  const std::string* shown_ = nullptr;
};

// Every element of the screen that carries the component `type`, with the value of its `param`;
// one without it stops the start, naming the file and the element (Pose needs a "pose").
std::vector<std::pair<Element*, std::string>> marked(Context& cx, const std::string& type,
                                                     const std::string& param);

// The marker on a message; it does nothing itself.
class Scene : public Behaviour {
 public:
  explicit Scene(Context& cx);
};

}  // namespace cy
