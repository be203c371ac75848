#include "locations/town/town_map.hpp"

#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {

const Place Mapmain::kPlace = {
    .number = screen::kTownMap,
    .className = "Mapmain",
    // Home, the campus (its button is handled here) and the menu; each town place's button joins
    // them from the place's own declaration (`.from`).
    .pages = {{"HuijiaButton", "SdaxueButton", "MenuNode"}},
    .messages = {"ShijianPanel", "MeikaixueText"},
    .opening = {"ShijianPanel", "MeikaixueText"},
};

Mapmain::Mapmain(Context& cx) : loc_(cx, kPlace) {}

void Mapmain::opened() {
  loc_.open();
  loc_.el("SdaxueButton").onClick([this] { onCampus(); });
}

void Mapmain::onCampus() {
  if (campusClosed(loc_.st.time)) {
    loc_.setPage(1, false);
    loc_.show(kPlace.opening);
    loc_.done();
  } else {
    loc_.cx.frame.openScreen(screen::kCampusMap);
  }
}

}  // namespace cy
