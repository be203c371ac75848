// The frame loop: order of the steps, clicks, screen changes, timers and the kept object.
#include "platform/host.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"

namespace cy {
namespace {

// The frame counts below rest on this step: 1.5 s is 90 frames and 0.05 s is 3.
constexpr double kDt = 1.0 / 60;

ScreenData screenWith(int number, const std::string& elements) {
  return ScreenCatalog::parse(R"({"number": )" + std::to_string(number) +
                                  R"(, "class": "Probe", "elements": [)" + elements + "]}",
                              "probe.json", ".");
}

// Lives outside the fixture because the host creates and deletes the probes. It has to outlast
// them, as their destructors write to it too.
std::vector<std::string> trace;

// Records every hook; its buttons log their clicks.
class Probe : public Behaviour {
 public:
  // The number tells probes apart when two run at once: a kept one from screen 0 still logs 0
  // while screen 1 is open.
  explicit Probe(Context& cx) : cx_(cx) { trace.push_back("new " + std::to_string(cx.screenNumber)); }
  ~Probe() override { trace.push_back("delete " + std::to_string(cx_.screenNumber)); }
  void created() override { trace.push_back("created"); }
  void activated() override { trace.push_back("activated"); }
  // One class serves both screens: find gives null for a button the screen lacks, and that handler
  // is skipped. Screen 1 has just Go.
  void opened() override {
    trace.push_back("opened");
    if (Element* a = cx_.ui.find("A")) a->onClick([this] { trace.push_back("click A"); });
    // The screen change waits for the end of the frame, so both requests are made before this
    // object would be deleted.
    if (Element* k = cx_.ui.find("Keep")) k->onClick([this] {
      cx_.frame.keepAlive();
      cx_.frame.openScreen(1);
    });
    if (Element* g = cx_.ui.find("Go")) g->onClick([this] { cx_.frame.openScreen(1); });
    if (Element* r = cx_.ui.find("Rout")) r->onClick([this] {
      // A step returns the seconds to wait before the next one, and a negative value ends the
      // routine. The counter lives in the lambda: steps 1 and 2 return 0.05, step 3 returns -1.
      // Another click starts again from 0.
      cx_.frame.startRoutine([n = 0]() mutable {
        trace.push_back("step " + std::to_string(++n));
        return n < 3 ? 0.05 : -1.0;
      });
    });
    if (Element* l = cx_.ui.find("Later")) l->onClick([this] {
      cx_.frame.invokeLater(1.5, [] { trace.push_back("later"); });
    });
  }
  void update() override { trace.push_back("update " + std::to_string(cx_.screenNumber)); }
  void lateUpdate() override { trace.push_back("late " + std::to_string(cx_.screenNumber)); }

 private:
  // Read even in the destructor, so the context must outlive the probe.
  Context& cx_;
};

struct HostTest : ::testing::Test {
  SaveStore store;
  Registry registry;
  ScreenCatalog catalog = ScreenCatalog::of({
      screenWith(0, R"({"name": "A", "kind": "button", "rect": [0, 0, 100, 100]},
                       {"name": "B", "kind": "button", "rect": [200, 0, 100, 100]},
                       {"name": "Box", "kind": "panel", "rect": [0, 300, 10, 10], "visible": false},
                       {"name": "Show", "kind": "button", "rect": [0, 200, 10, 10],
                        "onClick": {"show": ["Box"], "hide": ["B"]}},
                       {"name": "Keep", "kind": "button", "rect": [0, 400, 10, 10]},
                       {"name": "Go", "kind": "button", "rect": [0, 500, 10, 10]},
                       {"name": "Later", "kind": "button", "rect": [0, 600, 10, 10]},
                       {"name": "Rout", "kind": "button", "rect": [0, 700, 10, 10]})"),
      screenWith(1, R"({"name": "Go", "kind": "button", "rect": [0, 0, 10, 10]})"),
  });
  std::unique_ptr<test::GameRig> rig;
  ScreenHost* host = nullptr;

  void SetUp() override {
    trace.clear();
    registry.classes["Probe"] = [](Context& cx) { return std::make_unique<Probe>(cx); };
    registry.retiresKept.insert(0);  // screen 0 plays the title
    rig = std::make_unique<test::GameRig>(store, SeededRandom::kDefaultSeed, catalog, registry);
    host = &rig->host;
    host->start();
    trace.clear();
  }
  Element* el(const char* name) { return host->ui()->find(name); }
  void click(const char* name) {
    host->runFrame({true, false, el(name)}, kDt);
    host->runFrame({false, true, el(name)}, kDt);
  }
};

TEST_F(HostTest, FrameOrderAndClickOnRelease) {
  host->runFrame({true, false, el("A")}, kDt);
  EXPECT_EQ(trace, (std::vector<std::string>{"update 0", "late 0"}));
  trace.clear();
  host->runFrame({false, true, el("A")}, kDt);
  // The click falls between update and late update, so late update already sees its effects.
  EXPECT_EQ(trace, (std::vector<std::string>{"update 0", "click A", "late 0"}));
}

TEST_F(HostTest, ReleaseElsewhereOrOnAHiddenButtonDoesNotClick) {
  host->runFrame({true, false, el("A")}, kDt);
  host->runFrame({false, true, el("B")}, kDt);
  host->runFrame({true, false, el("A")}, kDt);
  // Hidden between press and release: the release is over the pressed button, yet it must not
  // count.
  el("A")->hide();
  host->runFrame({false, true, el("A")}, kDt);
  host->runFrame({false, true, el("A")}, kDt);  // a release without a press
  for (auto& t : trace) EXPECT_NE(t, "click A");
}

TEST_F(HostTest, DataActionShowsAndHides) {
  // Probe sets no handler for Show, so the effect comes from the onClick in the data alone.
  click("Show");
  EXPECT_TRUE(el("Box")->visible());
  EXPECT_FALSE(el("B")->visible());
}

TEST_F(HostTest, ScreenChangeHappensAtTheEndOfTheFrame) {
  host->runFrame({true, false, el("Go")}, kDt);
  trace.clear();
  host->runFrame({false, true, el("Go")}, kDt);
  // The old object still gets its late update, and it is deleted before the new one is built. The
  // new one then runs its hooks in this fixed order, without an update in the same frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"update 0", "late 0", "delete 0", "new 1", "created",
                                             "activated", "opened"}));
  EXPECT_EQ(host->screenNumber(), 1);
}

TEST_F(HostTest, DelayedCallRunsAfterItsTimeAndDiesWithTheScreen) {
  click("Later");
  int frames = 0;
  // The limit of 200 frames ends the loop if the call does not come; the count below then fails.
  while (std::find(trace.begin(), trace.end(), "later") == trace.end() && frames < 200) {
    host->runFrame({}, kDt);
    ++frames;
  }
  EXPECT_EQ(frames, 90);  // 1.5 s at 60 frames a second
  trace.clear();
  click("Later");
  click("Go");
  // Back on the same screen before the call was due: a new opening has no old calls.
  host->openNow(0);
  // Leaving the screen dropped the call itself. The 120 frames after this are 2 s, past the 1.5 s
  // at which it would have run.
  EXPECT_FALSE(host->timersPending());
  for (int i = 0; i < 120; ++i) host->runFrame({}, kDt);
  for (auto& t : trace) EXPECT_NE(t, "later");
}

TEST_F(HostTest, KeptObjectKeepsRunningUntilTheTitleOpensAgain) {
  click("Keep");
  trace.clear();
  host->runFrame({}, kDt);
  // The kept object runs beside the new one, and comes first in both passes.
  EXPECT_EQ(trace, (std::vector<std::string>{"update 0", "update 1", "late 0", "late 1"}));
  click("Go");  // screen 1's Go opens 1 again: the kept object stays
  trace.clear();
  // Screen 0 is in retiresKept, so opening it deletes the kept probe. Exactly one deletion is
  // expected, since the new probe of screen 0 must live on.
  host->openNow(0);
  // The old kept object retires when the title is created again.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "delete 0"), 1);
  trace.clear();
  host->runFrame({}, kDt);
  // A single pair of lines: a surviving kept probe would log "update 0" a second time.
  EXPECT_EQ(trace, (std::vector<std::string>{"update 0", "late 0"}));
}

TEST_F(HostTest, RoutineStepsNowThenAfterEachWait) {
  click("Rout");
  auto steps = [&] { return std::count_if(trace.begin(), trace.end(), [](auto& t) { return t.rfind("step", 0) == 0; }); };
  EXPECT_EQ(steps(), 1);  // the first step runs at once
  host->runFrame({}, kDt);
  host->runFrame({}, kDt);
  // Two frames make about 0.033 s, short of the 0.05 s wait.
  EXPECT_EQ(steps(), 1);
  host->runFrame({}, kDt);  // 0.05 s = 3 frames later
  EXPECT_EQ(steps(), 2);
  // Half a second is ample for the third step and would also bring out a fourth, if the negative
  // return did not end the routine.
  for (int i = 0; i < 30; ++i) host->runFrame({}, kDt);
  EXPECT_EQ(steps(), 3);  // the third step ended it
  EXPECT_FALSE(host->timersPending());
}

TEST_F(HostTest, MissingElementStopsWithFileAndName) {
  // Replaced after start, so the start check passed with the sound class and the fault comes up
  // while opening. The host sees the change because it reads this registry, not a copy.
  registry.classes["Probe"] = [](Context& cx) {
    cx.ui.button("Nope");
    return std::make_unique<Probe>(cx);
  };
  host->openNow(1);
  EXPECT_FALSE(host->running());
  EXPECT_NE(host->fatal().find("probe.json"), std::string::npos);
  EXPECT_NE(host->fatal().find("Nope"), std::string::npos);
}

// The start checks every screen against the registry, naming the file and the field; a
// screen that is never opened is checked too.
TEST(HostCheck, ScreensUnknownToTheRegistryStopTheStart) {
  Registry reg;
  reg.classes["Probe"] = [](Context& cx) { return std::make_unique<Probe>(cx); };
  reg.navigation["sw1"] = reg.classes["Probe"];
  reg.navigation["swback"] = reg.classes["Probe"];
  reg.components["Star"] = reg.classes["Probe"];
  reg.opens["sw1"] = 1;
  auto screen = [](int n, const std::string& cls, const std::string& elements) {
    return ScreenCatalog::parse(R"({"number": )" + std::to_string(n) + R"(, "class": ")" + cls +
                                    R"(", "elements": [)" + elements + "]}",
                                "screens/0" + std::to_string(n) + "_probe.json", ".");
  };
  auto button = [](const std::string& name, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "kind": "button", "rect": [0,0,1,1], )" + extra + "}";
  };
  struct Case {
    std::vector<ScreenData> screens;
    std::string expected;  // "" when the start goes ahead
  };
  std::vector<Case> cases;
  cases.push_back({{screen(0, "Probe", button("A", R"("nav": "sw1")") + ", " +
                                           button("B", R"("nav": "swback", "components": [{"type": "Star"}])")),
                    screen(1, "Probe", "")},
                   ""});
  cases.push_back({{screen(0, "Probe", ""), screen(1, "Nobody", "")}, "screens/01_probe.json: class: unknown screen class"});
  cases.push_back({{screen(0, "Probe", button("A", R"("nav": "sw99")"))},
                   "screens/00_probe.json: A.nav: unknown navigation component \"sw99\""});
  cases.push_back({{screen(0, "Probe", button("A", R"("nav": "Star")"))},
                   "screens/00_probe.json: A.nav: unknown navigation component \"Star\""});  // a component, not a way
  cases.push_back({{screen(0, "Probe", button("A", R"("nav": "sw1")"))},
                   "screens/00_probe.json: A.nav: sw1 opens screen 1, which does not exist"});
  cases.push_back({{screen(0, "Probe", button("A", R"("components": [{"type": "Moon"}])"))},
                   "screens/00_probe.json: A.components: unknown type \"Moon\""});
  cases.push_back({{screen(1, "Probe", "")}, "no first screen (number 0)"});
  for (auto& c : cases) {
    ScreenCatalog cat = ScreenCatalog::of(c.screens);
    test::GameRig rig(SeededRandom::kDefaultSeed, cat, reg);
    ScreenHost& host = rig.host;
    host.start();
    if (c.expected.empty()) {
      EXPECT_TRUE(host.running()) << host.fatal();
      EXPECT_EQ(host.screenNumber(), 0);
    } else {
      EXPECT_FALSE(host.running()) << c.expected;
      EXPECT_NE(host.fatal().find(c.expected), std::string::npos) << host.fatal();
      EXPECT_EQ(host.screenNumber(), -1) << "no screen opens after a failed check";
    }
  }
}

}  // namespace
}  // namespace cy
