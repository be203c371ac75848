// The town map: a button for every place, the campus (on school turns) and home.
#include <cstdint>

#include "screens/location.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {

CY_DECLARE_PLACE(townMap)

namespace {

class Mapmain : public Behaviour {
 public:
  explicit Mapmain(Context& cx) : loc_(cx, places::townMap) {
    loc_.el("SdaxueButton").onClick([this] { onCampus(); });
  }
  void opened() override { loc_.open(); }
  void update() override { loc_.refresh(); }
  // The dismissal runs after all per-frame updates.
  void lateUpdate() override { loc_.dismissOnPress(); }

 private:
  void onCampus() {
    if (campusClosed(loc_.st.time)) {
      loc_.setPage(1, false);
      loc_.show(places::townMap.opening);
      loc_.done();
    } else {
      loc_.cx.frame.openScreen(screen::kCampusMap);
    }
  }
  Location loc_;
};

}  // namespace

const Place places::townMap = {
    .entry = {screen::kTownMap, "Mapmain"},
    .screen = make<Mapmain>(),
    // Home, the campus (its button is handled here) and the menu; each town place's button joins
    // them from the place's own declaration (`.from`).
    .pages = {{"HuijiaButton", "SdaxueButton", "MenuNode"}},
    .messages = {"ShijianPanel", "MeikaixueText"},
    .opening = {"ShijianPanel", "MeikaixueText"},
};

}  // namespace cy
