/*
 * Shows the first line of a text on activation and moves on at each pointer press. showLine writes
 * line `index`, has showScene set the backdrop and people listed under the same number, then
 * advances. The press after the last line schedules the choice screen 1.5 seconds later.
 */
#include "story/dialog.hpp"

#include <algorithm>

#include "screens/roster.hpp"
#include "state/player_state.hpp"
#include "story/story_text.hpp"

namespace cy {

namespace {
// Repeated blanks give no empty words: "a  b" yields "a" and "b".
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    if (end > i) out.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return out;
}
}  // namespace

DialogGuocheng::DialogGuocheng(Context& cx)
    : textLabel(cx.ui.text("textLabel")),
      textFile(cx.data.text("textFile")),
      cx_(cx) {
  if (!cx.data.list("backdrops").empty()) BackdropImage = &cx.ui.picture("BackdropImage");
  for (const std::string& line : cx.data.list("people"))
    for (const std::string& name : words(line)) {
      Element* e = &cx.ui.picture(name);
      if (std::find(cast_.begin(), cast_.end(), e) == cast_.end()) cast_.push_back(e);
    }
}

void DialogGuocheng::created() {
  textList = splitLines(textFile);
  index = 0;
  recordScreen(cx_.store, screen::kDialog);
}

void DialogGuocheng::activated() { showLine(); }

void DialogGuocheng::update() {
  if (!cx_.frame.pointerPressed()) return;
  if (index == static_cast<int32_t>(textList.size())) {
    // showLine below runs on this press too, so index has to name an existing line again first.
    index = 0;
    cx_.frame.invokeLater(1.5, [this] { Skipp(); });
  }
  showLine();
}

void DialogGuocheng::showLine() {
  auto line = static_cast<size_t>(index);
  textLabel.setText(textList[line]);
  showScene(line);
  index = wrapAdd(index, 1);
}

void DialogGuocheng::showScene(size_t line) {
  const auto& backdrops = cx_.data.list("backdrops");
  if (line < backdrops.size()) BackdropImage->setPicture(backdrops[line]);
  const auto& people = cx_.data.list("people");
  // Past the end of the list the people shown last stay; an empty entry, by contrast, hides the
  // whole cast.
  if (line >= people.size()) return;
  std::vector<std::string> here = words(people[line]);
  for (Element* e : cast_) e->setActive(std::find(here.begin(), here.end(), e->name()) != here.end());
}

void DialogGuocheng::Skipp() { cx_.frame.openScreen(screen::kChoice); }

}  // namespace cy
