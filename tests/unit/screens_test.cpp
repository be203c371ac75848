// Every screen of the roster opens on its own screen data, finds every element it needs with
// the right kind, and the location screens carry the stat bar.
#include <gtest/gtest.h>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

// Holds the roster, the shipped screen data and the screen classes against one another in both
// directions: a roster entry without data fails, and so does a data file whose number the roster
// lacks. The catalog is loaded once, on first use, and shared read-only by the tests.
const ScreenCatalog& catalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

// The host takes the other members by reference, so it must stay last: members are built in order
// of declaration and destroyed in reverse.
struct Rig {
  SaveStore store;
  RecordingAudio music;
  SeededRandom random{7};
  MemoryLog log{false};
  ScreenHost host{store, music, random, log, catalog(), gameRegistry()};
};

TEST(Screens, EveryRosterScreenOpensOnItsData) {
  for (const auto& entry : screen::roster()) {
    SCOPED_TRACE("screen " + std::to_string(entry.number));
    const ScreenData* data = catalog().find(entry.number);
    ASSERT_NE(data, nullptr) << "no screen data";
    EXPECT_EQ(data->className, entry.className);
    // A new rig for each entry keeps saves and random draws of one screen from reaching the next.
    Rig rig;
    rig.host.start();
    rig.host.openNow(entry.number);
    ASSERT_EQ(rig.host.fatal(), "");
    EXPECT_EQ(rig.host.screenNumber(), entry.number);
    // Some faults may show only once a screen runs, so fatal() is asked again after three frames.
    for (int i = 0; i < 3; ++i) rig.host.runFrame({}, 1.0 / 60);
    EXPECT_EQ(rig.host.fatal(), "");
  }
}

TEST(Screens, LocationScreensHaveTheStatBar) {
  for (const auto& entry : screen::roster()) {
    if (!entry.location) continue;
    const ScreenData* data = catalog().find(entry.number);
    ASSERT_NE(data, nullptr);
    for (const char* name : {"Lpower", "Lheart", "Ltech", "Lmeili", "Lmoney"}) {
      const ElementData* e = data->element(name);
      ASSERT_NE(e, nullptr) << data->file << " lacks " << name;
      EXPECT_EQ(e->kind, Kind::Label) << data->file << " " << name;
    }
  }
}

TEST(Screens, EveryDataFileBelongsToTheRoster) {
  for (const auto& s : catalog().all()) {
    bool known = false;
    for (const auto& entry : screen::roster()) known |= entry.number == s->number;
    EXPECT_TRUE(known) << s->file << " has number " << s->number;
  }
}

}  // namespace
}  // namespace cy
