#include "story/pose.hpp"

#include "story/scene.hpp"

namespace cy {

std::string posePicture(const std::string& plain, const std::string& pose) {
  // The longer tail is tried first, because "_tou.svg" also ends in ".svg" and would otherwise
  // take the pose after "_tou". Names with neither ending come back unchanged.
  for (const char* tail : {"_tou.svg", ".svg"}) {
    std::string t = tail;
    if (plain.size() > t.size() && plain.compare(plain.size() - t.size(), t.size(), t) == 0)
      return plain.substr(0, plain.size() - t.size()) + "_" + pose + t;
  }
  return plain;
}

std::string moodPose(const SaveStore& store) {
  if (store.read("ganmao") != 0 || store.read("feiyan") != 0) return "ill";
  if (store.read("heart") < 5) return "sad";
  if (store.read("power") <= 1) return "tired";
  return "";
}

Yimengpose::Yimengpose(Context& cx)
    : picture_(*cx.element),
      store_(cx.store),
      plain_(cx.element->picture()),
      shown_(plain_),
      moodShown_(plain_) {
  if (picture_.kind() != Kind::Image)
    throw ScreenDataError(cx.data.file + ": " + picture_.name() + ": Yimengpose needs an image");
  if (cx.component) {
    auto it = cx.component->params.find("mood");
    mood_ =
        it != cx.component->params.end() && !it->second.empty() && it->second != "0" && it->second != "false";
  }
  for (auto& [message, pose] : marked(cx, "Pose", "pose"))
    cues_.emplace_back(message, posePicture(plain_, pose));
}

// Changes the picture only when the moment changes, so a picture a screen sets itself stays.
void Yimengpose::lateUpdate() {
  if (mood_) {
    std::string pose = moodPose(store_);
    moodShown_ = pose.empty() ? plain_ : posePicture(plain_, pose);
  }
  const std::string* want = &moodShown_;
  for (auto& [message, picture] : cues_)
    if (message->visible()) want = &picture;
  if (*want == shown_) return;
  shown_ = *want;
  picture_.setPicture(shown_);
}

Pose::Pose(Context& cx) {
  if (cx.element->kind() == Kind::Group || cx.element->kind() == Kind::Image)
    throw ScreenDataError(cx.data.file + ": " + cx.element->name() + ": a Pose sits on a message");
}

}  // namespace cy
