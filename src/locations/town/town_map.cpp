#include "locations/town/town_map.hpp"

#include <algorithm>

#include "screens/roster.hpp"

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

bool campusClosed(int32_t time) {
  static constexpr int32_t kClosed[] = {0,  1,  2,  5,  13, 14, 15, 25, 26, 27, 30, 38, 39, 40,
                                        50, 51, 52, 55, 63, 64, 65, 75, 76, 77, 80, 88, 89, 90};
  return std::find(std::begin(kClosed), std::end(kClosed), time) != std::end(kClosed);
}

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
