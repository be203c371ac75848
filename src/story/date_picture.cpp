#include "story/date_picture.hpp"

#include "state/calendar.hpp"
#include "state/player_state.hpp"

namespace cy {

Datamain::Datamain(Context& cx) : DataImage(*cx.element), cx_(cx) {
  if (DataImage.kind() != Kind::Image)
    throw ScreenDataError(cx.data.file + ": " + DataImage.name() + ": Datamain needs an image");
}

void Datamain::opened() {
  time = readDefault(cx_.store, "time", 0);
  DataImage.setText(dateText(time));  // the picture's words, for a screen reader
}

void Datamain::update() { DataImage.setPicture(dataaddress + std::to_string(time)); }

}  // namespace cy
