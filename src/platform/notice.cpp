#include "platform/notice.hpp"

namespace cy {
namespace {

// A toast low on the screen, clear of the stat bar, the settings button and the back buttons;
// the display moves it to another of kNoticePlaces where this one would cover the screen's text.
ScreenData noticeData() {
  ScreenData d;
  d.file = "(notice)";
  d.number = -1;
  ElementData e;
  e.name = "NoticeText";
  e.kind = Kind::Label;
  e.rect = kNoticePlaces[0];
  e.visible = false;
  e.style = "toast";
  d.elements.push_back(e);
  d.byName.emplace(e.name, 0);
  return d;
}

}  // namespace

Notice::Notice() : data_(noticeData()), ui_(data_) {}

void Notice::show(std::string_view text, double seconds) {
  Element& e = *ui_.elements().front();
  e.setText(text);
  e.show();
  left_ = seconds;
}

void Notice::hide() {
  ui_.elements().front()->hide();
  left_ = -1;
}

void Notice::advance(double dt) {
  if (left_ < 0 || !shown()) return;
  left_ -= dt;
  if (left_ <= 0) hide();
}

bool Notice::shown() const { return ui_.elements().front()->activeSelf(); }
const std::string& Notice::text() const { return ui_.elements().front()->text(); }

}  // namespace cy
