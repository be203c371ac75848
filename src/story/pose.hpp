#pragma once
// Yimeng's face for the moment. A message element may carry {"type": "Pose", "pose": "sad"};
// while such a message shows, the picture Yimengpose sits on shows that pose
// ("yimeng.svg" becomes "yimeng_sad.svg", "yimeng_tou.svg" "yimeng_sad_tou.svg"), and the
// plain picture again once none shows.
#include <string>
#include <utility>
#include <vector>

#include "platform/host.hpp"

namespace cy {

class Yimengpose : public Behaviour {
 public:
  explicit Yimengpose(Context& cx);
  void lateUpdate() override;

 private:
  Element& picture_;
  std::string plain_, shown_;
  std::vector<std::pair<Element*, std::string>> cues_;  // a message and the picture it calls for
};

// The marker on a message; it does nothing itself.
class Pose : public Behaviour {
 public:
  explicit Pose(Context& cx);
};

// "art/characters/yimeng_tou.svg" with pose "ill" gives "art/characters/yimeng_ill_tou.svg".
std::string posePicture(const std::string& plain, const std::string& pose);

}  // namespace cy
