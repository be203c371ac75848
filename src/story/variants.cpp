#include "story/variants.hpp"

namespace cy {

Variants::Variants(Context& cx) : message_(*cx.element), store_(cx.store) {
  if (message_.kind() != Kind::Label)
    throw ScreenDataError(cx.data.file + ": " + message_.name() + ": Variants sits on a label");
  auto it = cx.component->params.find("list");
  if (it == cx.component->params.end() || cx.data.list(it->second).empty())
    throw ScreenDataError(cx.data.file + ": " + message_.name() +
                          ".components: Variants needs a \"list\" naming a list of the screen's lists");
  words_.push_back(message_.text());
  for (const std::string& w : cx.data.list(it->second)) words_.push_back(w);
}

const std::string& Variants::pick(const std::vector<std::string>& words, int32_t turn) {
  const int64_t n = static_cast<int64_t>(words.size());
  return words[static_cast<size_t>(((int64_t{turn} % n) + n) % n)];
}

void Variants::lateUpdate() {
  bool visible = message_.visible();
  if (visible && !showing_) message_.setText(pick(words_, store_.read("time")));
  showing_ = visible;
}

}  // namespace cy
