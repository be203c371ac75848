// Moments that come back turn after turn read differently on consecutive turns, and the dorm's
// Yimeng looks as she is.
#include "story/variants.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"
#include "story/pose.hpp"

namespace cy {
namespace {

struct Moments : ::testing::Test, test::GameRig {
  Moments() : GameRig(1) {}
  void SetUp() override { host.start(); }
};

TEST(Variants, ATurnPicksItsWordingAndNeighbouringTurnsDiffer) {
  const std::vector<std::string> words = {"A", "B", "C"};
  struct Case {
    int32_t turn;
    const char* want;
  } cases[] = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "A"}, {95, "C"}, {-1, "C"}, {INT32_MIN, "B"}};
  for (const auto& c : cases) EXPECT_EQ(Variants::pick(words, c.turn), c.want) << c.turn;
}

// The turn transition's recurring moments, three turns in a row, each time as a player meets them.
TEST_F(Moments, TheTransitionsRecurringMomentsReadDifferentlyThreeTurnsRunning) {
  struct Moment {
    const char* message;
    int32_t heart, ganmao;
  } moments[] = {
      {"kaixinText", 20, 0},     // a good mood lifts itself every turn
      {"shengbingText", 20, 1},  // an illness not yet cured
      {"bukaixinText", 3, 0},    // a low mood (the draws here bring no illness on these turns)
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.message);
    std::vector<std::string> seen;
    for (int32_t turn = 10; turn < 13; ++turn) {
      store.write("time", turn);
      store.write("heart", m.heart);
      store.write("ganmao", m.ganmao);
      store.write("feiyan", 0);
      store.write("food", 1);
      host.openNow(screen::kTransition);
      // The moment shows in the first frame, or after the illness the draws may bring.
      for (int i = 0; i < 3 && !host.ui()->get(m.message).visible(); ++i) host.runFrame({}, 1.0 / 60);
      const Element& e = host.ui()->get(m.message);
      if (!e.visible()) continue;  // this turn's draws brought something else first
      seen.push_back(e.text());
    }
    ASSERT_GE(seen.size(), 2u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
  }
}

TEST_F(Moments, TheDormsYimengLooksAsSheIs) {
  struct Case {
    const char* how;
    int32_t heart, power, ganmao, feiyan;
    const char* picture;
  } cases[] = {
      {"cheerful", 12, 5, 0, 0, "art/characters/yimeng.svg"},
      {"mood 5, the lowest before colds come easily", 5, 5, 0, 0, "art/characters/yimeng.svg"},
      {"mood 0", 0, 5, 0, 0, "art/characters/yimeng_sad.svg"},
      {"energy spent", 12, 1, 0, 0, "art/characters/yimeng_tired.svg"},
      {"a cold", 12, 5, 1, 0, "art/characters/yimeng_ill.svg"},
      {"pneumonia and a low mood", 2, 0, 0, 1, "art/characters/yimeng_ill.svg"},
      {"low mood and no energy", 2, 1, 0, 0, "art/characters/yimeng_sad.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    store.write("time", 8);
    store.write("kaixueshijian1", 1);
    store.write("heart", c.heart);
    store.write("power", c.power);
    store.write("ganmao", c.ganmao);
    store.write("feiyan", c.feiyan);
    host.openNow(screen::kDorm);
    host.runFrame({}, 1.0 / 60);
    const Element& yimeng = host.ui()->get("YimengImage");
    EXPECT_TRUE(yimeng.visible());
    EXPECT_EQ(yimeng.picture(), c.picture);
  }
  // A message's own pose still wins: no flowers on Valentine's Day is sad, however she was.
  store.write("heart", 12);
  store.write("power", 1);
  store.write("time", 15);
  store.write("shijian3", 0);
  store.write("xianhua", 0);
  host.openNow(screen::kDorm);
  host.runFrame({}, 1.0 / 60);
  host.ui()->get("FengxiaoButton").click();
  host.runFrame({}, 1.0 / 60);
  ASSERT_TRUE(host.ui()->get("MeimaihuaText").visible());
  EXPECT_EQ(host.ui()->get("YimengImage").picture(), "art/characters/yimeng_sad.svg");
}

class Probe : public Behaviour {
 public:
  explicit Probe(Context&) {}
};

TEST(Variants, AListThatIsNotThereIsAScreenDataFault) {
  ScreenData d = ScreenCatalog::parse(R"({"number": 0, "class": "Probe", "elements": [
      {"name": "Moment", "kind": "label", "rect": [0, 0, 1, 1], "text": "A", "components": [{"type": "Variants", "list": "missing"}]}]})",
                                      "probe.json", ".");
  ScreenCatalog catalog = ScreenCatalog::of({d});
  Registry registry = gameRegistry();
  registry.classes["Probe"] = make<Probe>();
  registry.first = 0;
  test::GameRig rig(SeededRandom::kDefaultSeed, catalog, registry);
  std::string fault = rig.host.checkScreens();
  EXPECT_NE(fault.find("probe.json: Moment.components: Variants needs a \"list\""), std::string::npos)
      << fault;
}

}  // namespace
}  // namespace cy
