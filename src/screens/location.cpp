#include "screens/location.hpp"

#include <algorithm>
#include <charconv>

namespace cy {

Location::Location(Context& c, int32_t number)
    : cx(c),
      number_(number),
      bar_{&c.ui.text("Lpower"), &c.ui.text("Lheart"), &c.ui.text("Ltech"), &c.ui.text("Lmeili"),
           &c.ui.text("Lmoney")} {
  c.frame.eachFrameAfterClicks([this] {
    static const StoreKey k[5] = {StoreKey("power"), StoreKey("heart"), StoreKey("tech"),
                                  StoreKey("meili"), StoreKey("money")};
    const int32_t v[5] = {cx.store.read(k[0]), cx.store.read(k[1]), cx.store.read(k[2]),
                          cx.store.read(k[3]), cx.store.read(k[4])};
    showStats(v);
  });
}

void Location::open() {
  loadCommon(st, cx.store);
  scenenum = recordScreen(cx.store, number_);
  // The screen is drawn before its first frame runs: show the stored values from the start.
  const int32_t values[5] = {st.power, st.heart, st.tech, st.meili, st.money};
  showStats(values);
}

void Location::refresh() {
  loadCommon(st, cx.store);
  const int32_t values[5] = {st.power, st.heart, st.tech, st.meili, st.money};
  showStats(values);
}

void Location::showStats(const int32_t (&values)[5]) {
  if (shownValid_ && std::equal(values, values + 5, shown_)) return;
  std::copy(values, values + 5, shown_);
  shownValid_ = true;
  for (int i = 0; i < 5; ++i) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, values[i]);
    bar_[i]->setText(std::string_view(buf, static_cast<size_t>(end - buf)));
  }
}

}  // namespace cy
