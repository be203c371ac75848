// A save that fails is said over the open screen at once, retried, and said again when it
// works; the settings screen confirms a slot save only once it is in the save.
#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

constexpr double kDt = 1.0 / 60;

const ScreenCatalog& catalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_SOURCE_DATA_DIR);
  return c;
}

// Refuses every commit while full, as a full disk or a refusing trigger would.
struct FlakyBacking : StoreBacking {
  bool full = false;
  bool gone = false;  // the file went away: it never works again
  std::string reason;  // for the player, as the browser's backing gives one
  std::map<std::string, int32_t> landed;
  KeyValues loadAll() override { return {}; }
  std::string reasonForPlayer() const override { return full ? reason : ""; }
  bool commit(const KeyValues& changes) override {
    if (full || gone) return false;
    for (auto& [k, v] : changes) landed[k] = v;
    return true;
  }
  bool lost() const override { return gone; }
};

struct SaveNotice : ::testing::Test {
  FlakyBacking* backing = nullptr;
  std::unique_ptr<SaveStore> store;
  std::unique_ptr<test::GameRig> rig;
  ScreenHost* host = nullptr;

  void SetUp() override {
    auto b = std::make_unique<FlakyBacking>();
    backing = b.get();
    store = std::make_unique<SaveStore>(std::move(b));
    rig = std::make_unique<test::GameRig>(*store, 3, catalog());
    host = &rig->host;
    host->start();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host->runFrame({}, kDt);
  }
  void click(const char* name) {
    Element* e = host->ui()->find(name);
    ASSERT_NE(e, nullptr) << name;
    host->runFrame({true, false, e}, kDt);
    host->runFrame({false, true, e}, kDt);
  }
  bool visible(const char* name) { return host->ui()->find(name)->visible(); }
  const Notice& notice() { return host->notice(); }
};

TEST_F(SaveNotice, AFailedSaveIsSaidAtOnceKeptRetriedAndItsRecoverySaid) {
  host->openNow(screen::kSettings);
  ASSERT_FALSE(notice().shown());
  backing->full = true;
  click("SaveButton");
  EXPECT_FALSE(visible("SavedText")) << "confirmed a slot save that did not land";
  ASSERT_TRUE(notice().shown());
  std::string failed = notice().text();
  EXPECT_NE(failed.find("存档失败"), std::string::npos) << failed;
  EXPECT_TRUE(store->hasKey("power1")) << "the game plays on with what it wrote";
  EXPECT_EQ(backing->landed.count("power1"), 0u);

  // Still failing: the notice stays up, over the next screen too.
  frames(600);
  host->openNow(screen::kDorm);
  frames(2);
  EXPECT_TRUE(notice().shown());
  EXPECT_EQ(notice().text(), failed);

  backing->full = false;
  frames(1);
  EXPECT_EQ(backing->landed.count("power1"), 1u) << "the unsaved writes were retried";
  EXPECT_TRUE(notice().shown());
  EXPECT_NE(notice().text(), failed);
  EXPECT_NE(notice().text().find("恢复"), std::string::npos) << notice().text();
  frames(5 * 60);
  EXPECT_FALSE(notice().shown()) << "the recovery note stays only a few seconds";
}

// A backing that knows why says so, and the notice follows when the reason changes.
TEST_F(SaveNotice, TheBackingsReasonIsInTheNotice) {
  backing->full = true;
  backing->reason = "存储空间已满";
  host->openNow(screen::kSettings);
  click("SaveButton");
  EXPECT_EQ(notice().text(), "存档失败（存储空间已满），游戏会自动重试。");
  backing->reason = "游戏在另一个窗口中打开着";
  frames(1);
  EXPECT_EQ(notice().text(), "存档失败（游戏在另一个窗口中打开着），游戏会自动重试。");
  backing->full = false;
  frames(1);
  EXPECT_NE(notice().text().find("恢复"), std::string::npos) << notice().text();
}

TEST_F(SaveNotice, ASlotSaveThatLandsIsConfirmedWithoutANotice) {
  host->openNow(screen::kSettings);
  click("SaveButton");
  EXPECT_TRUE(visible("SavedText"));
  EXPECT_EQ(backing->landed.count("power1"), 1u);
  EXPECT_FALSE(notice().shown());
}

TEST_F(SaveNotice, ASaveFileGoneForGoodIsSaidSoRatherThanARetry) {
  host->openNow(screen::kSettings);
  backing->full = true;
  click("MusicButton");
  std::string failed = notice().text();
  backing->gone = true;
  click("MusicButton");
  ASSERT_TRUE(notice().shown());
  EXPECT_NE(notice().text(), failed);
  EXPECT_NE(notice().text().find("替换"), std::string::npos) << notice().text();
  frames(600);
  EXPECT_TRUE(notice().shown()) << "it stays while nothing is saved";
}

TEST(NoticeLine, ATimedNoticeGoesAndAnUntimedOneStays) {
  Notice n;
  EXPECT_FALSE(n.shown());
  n.show("甲", 1.0);
  n.advance(0.5);
  EXPECT_TRUE(n.shown());
  n.advance(0.6);
  EXPECT_FALSE(n.shown());
  n.show("乙", -1);
  n.advance(1000);
  EXPECT_TRUE(n.shown());
  EXPECT_EQ(n.text(), "乙");
  // It is drawn over the screen but is never among the screen's elements.
  EXPECT_EQ(n.ui().elements().size(), 1u);
}

}  // namespace
}  // namespace cy
