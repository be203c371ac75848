#pragma once
// Yimeng's face for the moment. A message element may carry {"type": "Pose", "pose": "sad"};
// while such a message shows, the picture Yimengpose sits on shows that pose
// ("yimeng.svg" becomes "yimeng_sad.svg", "yimeng_tou.svg" "yimeng_sad_tou.svg"), and the
// plain picture again once none shows. With {"type": "Yimengpose", "mood": "1"} (the dorm) the
// picture shown while no message calls for a pose follows how Yimeng is (moodPose).
#include <string>
#include <utility>
#include <vector>

#include "platform/host.hpp"

namespace cy {

// How Yimeng is, from the stored keys: "ill" while a cold or pneumonia lasts, "sad" while the mood
// is under 5 (when a cold comes easily), "tired" once the energy is spent (time to sleep), else ""
// (the plain, waving picture).
std::string moodPose(const SaveStore& store);

class Yimengpose : public Behaviour {
 public:
  explicit Yimengpose(Context& cx);
  void lateUpdate() override;

 private:
  Element& picture_;
  SaveStore& store_;
  bool mood_ = false;
  std::string plain_, shown_, moodShown_;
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
