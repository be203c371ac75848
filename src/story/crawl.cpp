#include "story/crawl.hpp"

#include "story/story_text.hpp"
#include "story/turn_summary.hpp"

namespace cy {

GuoChang2::GuoChang2(Context& cx)
    : textLabel(cx.ui.text("textLabel")),
      StartButton(cx.ui.button("StartButton")),
      textFile(cx.data.text("textFile")),
      textSpeed(static_cast<float>(cx.data.value("textSpeed", 0.05))),
      cx_(cx) {}

void GuoChang2::created() {
  writeNewGame(st, cx_.store);
  recordNewGame(st, cx_.store);
  textList = splitLines(textFile);
  index = 0;
}

void GuoChang2::activated() {
  textFinished = true;
  startTyping();
}

void GuoChang2::update() {
  if (index != static_cast<int32_t>(textList.size())) {
    countTime += static_cast<float>(cx_.frame.deltaTime());
    if (countTime > 2.0f && textFinished) startTyping();
  } else {
    // With index back at 0 the typing branch is taken again next frame; the cleared flag keeps it
    // from retyping the text.
    index = 0;
    textFinished = false;
    StartButton.show();
  }
}

// One run types line `index`.
void GuoChang2::startTyping() {
  textFinished = false;
  i_ = 0;
  line_ = splitChars(textList[static_cast<size_t>(index)]);
  cx_.frame.startRoutine([this] { return typeStep(); });
}

double GuoChang2::typeStep() {
  if (i_ < static_cast<int32_t>(line_.size())) {
    textLabel.setText(textLabel.text() + line_[static_cast<size_t>(i_)]);
    i_ = wrapAdd(i_, 1);
    return textSpeed;
  }
  textLabel.setText(textLabel.text() + "\n");
  textFinished = true;
  index = wrapAdd(index, 1);
  return -1;
}

}  // namespace cy
