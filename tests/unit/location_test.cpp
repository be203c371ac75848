// The location skeleton running a small place's table through the real frame loop: the checks
// in order, payments at their boundary, the draw's bands, the order of changes, the save, the
// dismissal on the next press, and the table read as a price list.
#include "screens/location.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"

namespace cy {
namespace {
using namespace field;

constexpr double kDt = 1.0 / 60;

const Place kPlace = {
    .offers{
        // Energy, then money, then charm: the first failing test decides.
        Offer("WorkButton",
              {pay(power, 2, "TiredText"), pay(money, 100, "PoorText"), gate(meili, Op::Lt, 16, "PlainText")},
              {{meili, 2}},
              tenths({"Bad", {{money, 10, meili}}}, {"Good", {{money, 60, meili}}},
                     {"Fine", {{money, 30, meili}}}))
            .drawing(9),
        // A gate of 500 for a ticket of 100.
        Offer("ShowButton", {gate(money, Op::Lt, 500, "PoorText")}, {{money, -100}, {heart, 2}}, {{"Shown"}}),
        Offer("SignedButton", {}, {setTo(heart, 0)}, {{"Shown"}}).onPage(2),
    },
    .entry = {7, "Probe"},
    .pages = {{"WorkButton", "ShowButton", "BackButton"}, {"SignedButton", "BackButton"}},
    .messages = {"Panel", "Yimeng", "TiredText", "PoorText", "PlainText", "Good", "Bad", "Fine", "Shown"},
    .opening = {"Panel", "Yimeng"},
};

class Probe : public Behaviour {
 public:
  explicit Probe(Context& cx) : loc(cx, kPlace) {}
  void opened() override { loc.open(); }
  void update() override { loc.update(); }
  Location loc;
};

ScreenData probeScreen() {
  std::string els;
  for (const char* n : {"Lpower", "Lheart", "Ltech", "Lmeili", "Lmoney"})
    els += std::string(R"({"name": ")") + n + R"(", "kind": "label", "rect": [0, 0, 10, 10]},)";
  int y = 0;
  for (const char* n : {"WorkButton", "ShowButton", "BackButton", "SignedButton"})
    els += std::string(R"({"name": ")") + n + R"(", "kind": "button", "rect": [0, )" +
           std::to_string(y += 20) + R"(, 10, 10]},)";
  for (const char* n :
       {"Panel", "Yimeng", "TiredText", "PoorText", "PlainText", "Good", "Bad", "Fine", "Shown"})
    els += std::string(R"({"name": ")") + n +
           R"(", "kind": "label", "rect": [0, 0, 10, 10], "visible": false},)";
  els.pop_back();
  return ScreenCatalog::parse(R"({"number": 7, "class": "Probe", "elements": [)" + els + "]}", "probe.json",
                              ".");
}

// Each opening is a new host on the one store.
struct LocationTest : ::testing::Test {
  SaveStore store;
  Registry registry;
  ScreenCatalog catalog = ScreenCatalog::of({probeScreen()});
  std::unique_ptr<test::GameRig> rig;
  ScreenHost* host = nullptr;

  void open(int32_t power, int32_t money, int32_t meili) {
    store.write("power", power);
    store.write("money", money);
    store.write("meili", meili);
    registry.classes["Probe"] = [](Context& cx) { return std::make_unique<Probe>(cx); };
    rig = std::make_unique<test::GameRig>(store, SeededRandom::kDefaultSeed, catalog, registry);
    host = &rig->host;
    host->openNow(7);
    ASSERT_EQ(host->fatal(), "");
  }
  Element& el(const char* name) { return *host->ui()->find(name); }
  bool shown(const char* name) { return el(name).visible(); }
  void click(const char* name) {
    host->runFrame({true, false, &el(name)}, kDt);
    host->runFrame({false, true, &el(name)}, kDt);
  }
  void press() { host->runFrame({true, false, nullptr}, kDt); }
};

TEST_F(LocationTest, TheFirstFailingCheckDecidesAndNothingIsSaved) {
  struct Case {
    int32_t power, money, meili;
    const char* message;
  } cases[] = {
      {1, 0, 0, "TiredText"},     // all three fail: energy first
      {2, 99, 0, "PoorText"},     // 2 is enough energy; 99 is one short
      {2, 100, 15, "PlainText"},  // both payments exactly met
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    open(c.power, c.money, c.meili);
    const auto before = store.snapshot();
    click("WorkButton");
    for (const char* m : {"TiredText", "PoorText", "PlainText"})
      EXPECT_EQ(shown(m), std::string(m) == c.message) << m;
    EXPECT_TRUE(shown("Panel"));
    EXPECT_FALSE(shown("WorkButton"));
    EXPECT_FALSE(shown("Fine"));
    EXPECT_EQ(store.snapshot(), before);
    EXPECT_EQ(rig->random.queued(), 0u);  // no draw for a refusal
  }
}

// The payments are taken, the outcome's fee per point of charm is paid before the charm grows.
TEST_F(LocationTest, TheDrawPicksTheBandAndTheChangesApplyInOrder) {
  struct Case {
    int32_t draw;
    const char* message;
    int32_t fee;
  } cases[] = {{0, "Bad", 10}, {1, "Good", 60}, {2, "Good", 60}, {3, "Fine", 30}, {9, "Fine", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    open(2, 100, 20);
    rig->random.queue(c.draw);
    click("WorkButton");
    EXPECT_TRUE(shown(c.message));
    EXPECT_EQ(store.read("power"), 0);
    EXPECT_EQ(store.read("money"), 100 - 100 + 20 * c.fee);
    EXPECT_EQ(store.read("meili"), 22);
    EXPECT_EQ(el("Lmoney").text(), std::to_string(20 * c.fee));
  }
}

TEST_F(LocationTest, TheNextPressDismissesAndBringsBackTheOffersPage) {
  open(5, 1000, 20);
  press();  // nothing up: changes nothing
  EXPECT_TRUE(shown("WorkButton"));
  EXPECT_FALSE(shown("Panel"));
  click("ShowButton");
  EXPECT_TRUE(shown("Shown"));
  EXPECT_EQ(store.read("money"), 900);
  EXPECT_EQ(store.read("heart"), 2);
  press();
  for (const char* b : {"WorkButton", "ShowButton", "BackButton"}) EXPECT_TRUE(shown(b)) << b;
  for (const char* m : {"Panel", "Yimeng", "Shown"}) EXPECT_FALSE(shown(m)) << m;

  // A row of the second page hides that page and brings it back.
  click("SignedButton");
  EXPECT_FALSE(shown("SignedButton"));
  EXPECT_TRUE(shown("WorkButton"));
  EXPECT_EQ(store.read("heart"), 0);
  press();
  EXPECT_TRUE(shown("SignedButton"));
  EXPECT_FALSE(shown("Shown"));
}

// Each button says what its row takes and gives and whether the player can use it now, and
// says it again in the frame after the state changed; a tap on a button it calls unusable
// still runs the row and shows its refusal.
TEST_F(LocationTest, ButtonsSayWhatTheyTakeAndWhetherTheyCanBeUsedNow) {
  open(1, 99, 20);
  Element& work = el("WorkButton");
  Element& show = el("ShowButton");
  EXPECT_EQ(work.badge(), "体力-2 金钱-100 需魅力16\n金钱+600 魅力+2 · 时好时坏");
  EXPECT_EQ(work.unavailable(), "需体力2，需100元");
  EXPECT_EQ(show.badge(), "金钱-100 需500元\n心情+2");
  EXPECT_EQ(show.unavailable(), "需500元");
  EXPECT_TRUE(work.hasDetail());
  // The store changes under the screen: the next frame says so (the fee per point of charm too).
  store.write("power", 2);
  store.write("money", 600);
  store.write("meili", 30);
  host->runFrame({}, kDt);
  EXPECT_EQ(work.unavailable(), "");
  EXPECT_EQ(work.badge(), "体力-2 金钱-100 需魅力16\n金钱+900 魅力+2 · 时好时坏");
  EXPECT_TRUE(work.badgeMarks().empty());
  EXPECT_EQ(show.unavailable(), "");
  EXPECT_EQ(
      work.detail(),
      "条件：需魅力16\n花费：体力-2 金钱-100\n结果（随机）：\n70%  金钱+900 魅力+2\n20%  金钱+1800 魅力+2\n"
      "10%  金钱+300 魅力+2");
  store.write("money", 499);
  host->runFrame({}, kDt);
  EXPECT_EQ(show.unavailable(), "需500元");
  const auto before = store.snapshot();
  click("ShowButton");
  EXPECT_TRUE(shown("PoorText"));
  EXPECT_EQ(store.snapshot(), before);
}

TEST(Offer, TheTableReadsAsAPriceList) {
  const Offer& work = kPlace.offers[0];
  EXPECT_EQ(work.energy(), 2);
  EXPECT_EQ(work.price(), 100);
  ASSERT_EQ(work.gates().size(), 1u);
  EXPECT_EQ(keyOf(work.gates()[0]->field), "meili");
  EXPECT_EQ(work.gates()[0]->value, 16);
  const Offer& show = kPlace.offers[1];
  EXPECT_EQ(show.price(), 100);  // what it takes, not its gate of 500
  EXPECT_EQ(show.energy(), 0);
  ASSERT_EQ(show.gates().size(), 1u);
  EXPECT_EQ(show.gates()[0]->value, 500);
}

}  // namespace
}  // namespace cy
