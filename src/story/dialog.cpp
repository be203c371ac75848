#include "story/dialog.hpp"

#include "screens/roster.hpp"
#include "state/player_state.hpp"
#include "story/story_text.hpp"

namespace cy {

DialogGuocheng::DialogGuocheng(Context& cx)
    : textLabel(cx.ui.text("textLabel")), textFile(cx.data.text("textFile")), cx_(cx) {}

void DialogGuocheng::created() {
  textList = splitLines(textFile);
  index = 0;
  recordScreen(cx_.store, screen::kDialog);
}

void DialogGuocheng::activated() { showLine(); }

void DialogGuocheng::update() {
  if (!cx_.frame.pointerPressed()) return;
  if (index == static_cast<int32_t>(textList.size())) {
    index = 0;
    cx_.frame.invokeLater(1.5, [this] { Skipp(); });
  }
  showLine();
}

void DialogGuocheng::showLine() {
  textLabel.setText(textList[static_cast<size_t>(index)]);
  index = wrapAdd(index, 1);
}

void DialogGuocheng::Skipp() { cx_.frame.openScreen(screen::kChoice); }

}  // namespace cy
