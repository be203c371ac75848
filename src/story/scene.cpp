/*
 * Gives visible messages their own backdrop on one image element. The constructor gathers the cues
 * from the Scene components in the screen data; lateUpdate picks the last visible one, or hides
 * the image when there is none.
 */
#include "story/scene.hpp"

namespace cy {

Scenebackdrop::Scenebackdrop(Context& cx) : picture_(*cx.element) {
  if (picture_.kind() != Kind::Image)
    throw ScreenDataError(cx.data.file + ": " + picture_.name() + ": Scenebackdrop needs an image");
  for (auto& el : cx.ui.elements())
    for (auto& comp : el->data().components)
      if (comp.type == "Scene") {
        auto it = comp.params.find("backdrop");
        if (it == comp.params.end() || it->second.empty())
          throw ScreenDataError(cx.data.file + ": " + el->name() + ".components: Scene needs a \"backdrop\"");
        cues_.emplace_back(el.get(), it->second);
      }
}

void Scenebackdrop::lateUpdate() {
  const std::string* want = nullptr;
  for (auto& [message, backdrop] : cues_)
    if (message->visible()) want = &backdrop;
  // Compares addresses, not texts. This works because cues_ is filled in the constructor and not
  // changed afterwards, so its strings stay where they are.
  if (want == shown_) return;
  shown_ = want;
  if (want) picture_.setPicture(*want);
  picture_.setActive(want != nullptr);
}

Scene::Scene(Context& cx) {
  if (cx.element->kind() == Kind::Group || cx.element->kind() == Kind::Image)
    throw ScreenDataError(cx.data.file + ": " + cx.element->name() + ": a Scene sits on a message");
}

}  // namespace cy
