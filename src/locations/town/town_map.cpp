#include "locations/town/town_map.hpp"

#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {
namespace {
const Place kPlace = {
    screen::kTownMap,
    {{"YiyuanButton", "QingyanghuButton", "DaDyingyuanButton", "HuijiaButton", "FXyinhangButton",
      "TangtangKTVButton", "SdaxueButton", "TshangchengButton", "ChuangyezhongxinButton", "ShiwusuoButton",
      "FulicaipiaoButton", "YouleyuanButton", "JianshenfangButton", "PeixunzhongxinButton", "KcanguanButton",
      "MenuNode"}},
    {"ShijianPanel", "MeikaixueText"},
    {"ShijianPanel", "MeikaixueText"},
    {},
};
const Listed kListed(kPlace);
}  // namespace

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
