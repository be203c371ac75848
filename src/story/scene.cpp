#include "story/scene.hpp"

namespace cy {

std::vector<std::pair<Element*, std::string>> marked(Context& cx, const std::string& type,
                                                     const std::string& param) {
  std::vector<std::pair<Element*, std::string>> out;
  for (auto& el : cx.ui.elements())
    for (auto& comp : el->data().components)
      if (comp.type == type) {
        auto it = comp.params.find(param);
        if (it == comp.params.end() || it->second.empty())
          throw ScreenDataError(cx.data.file + ": " + el->name() + ".components: " + type + " needs a \"" +
                                param + "\"");
        out.emplace_back(el.get(), it->second);
      }
  return out;
}

Scenebackdrop::Scenebackdrop(Context& cx) : picture_(*cx.element) {
  if (picture_.kind() != Kind::Image)
    throw ScreenDataError(cx.data.file + ": " + picture_.name() + ": Scenebackdrop needs an image");
  cues_ = marked(cx, "Scene", "backdrop");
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
