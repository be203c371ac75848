// The player's sound settings and the cues: kept beside the keys, handed to the player, the cue
// sounds quiet while the music switch is off; one cue per frame, the strongest asked for.
#include "screens/settings/sound_settings.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {

struct Rig : test::GameRig {
  Rig() : GameRig(7) {}

  Element& get(const std::string& name) {
    Element* e = host.ui()->find(name);
    EXPECT_NE(e, nullptr) << name;
    return *e;
  }
  void click(const std::string& name) {
    Element& e = get(name);
    ASSERT_TRUE(e.visible()) << name;
    frame({true, false, &e});
    frame({false, true, find(name)});
  }
  std::string text(const std::string& name) { return get(name).text(); }
};

TEST(SoundSettings, TheSettingsScreenKeepsThemBesideTheKeysAndHandsThemToThePlayer) {
  Rig r;
  r.store.write("music", 1);
  r.host.start();
  r.click("StartButton");  // the title's controller now lives on
  r.host.openNow(28);
  r.frame();
  EXPECT_EQ(r.text("VolumeLevelText"), "●●●●●");
  EXPECT_EQ(r.music.volume(), 100);
  EXPECT_TRUE(r.music.cueSounds());
  EXPECT_FALSE(r.get("VibrateButton").visible());  // nothing here can buzz

  for (int i = 0; i < 6; ++i) r.click("VolumeDownButton");  // stops at the first step
  EXPECT_EQ(r.text("VolumeLevelText"), "●○○○○");
  EXPECT_EQ(r.music.volume(), volumePercent(1));
  EXPECT_EQ(r.store.side(kVolumeSide), 1);
  r.click("VolumeUpButton");
  r.click("VolumeUpButton");
  EXPECT_EQ(r.text("VolumeLevelText"), "●●●○○");
  EXPECT_EQ(r.store.side(kVolumeSide), 3);

  r.click("EffectsButton");
  EXPECT_EQ(r.text("EffectsText"), "按键音效：关");
  EXPECT_FALSE(r.music.cueSounds());
  EXPECT_EQ(r.store.side(kEffectsSide), 0);
  r.click("EffectsButton");
  EXPECT_TRUE(r.music.cueSounds());

  // The rules' switch: with the music off the cue sounds are off, and back with it.
  r.click("MusicButton");
  r.frame();
  EXPECT_EQ(r.store.read("music"), 0);
  EXPECT_FALSE(r.music.cueSounds());
  EXPECT_EQ(r.text("EffectsText"), "按键音效：随音乐关闭");
  EXPECT_EQ(r.music.volume(), volumePercent(3));
  r.click("MusicButton");
  r.frame();
  EXPECT_TRUE(r.music.cueSounds());

  // Never among the keys; and the screen shows what is kept when it opens again.
  for (const auto& [k, v] : r.store.snapshot()) EXPECT_EQ(k.find("settings"), std::string::npos) << k;
  ASSERT_TRUE(r.store.commit());
  r.click("FanhuiButton");
  r.host.openNow(28);
  r.frame();
  EXPECT_EQ(r.text("VolumeLevelText"), "●●●○○");
}

TEST(SoundSettings, StoredValuesAreBroughtIntoTheirSteps) {
  struct Case {
    int32_t volume, effects;
    SoundSettings want;
  } cases[] = {
      {99, 1, {5, true, true}},
      {-3, 0, {1, false, true}},
      {0, 7, {1, true, true}},
      {3, 0, {3, false, true}},
  };
  for (const Case& c : cases) {
    SaveStore store;
    store.setSide(kVolumeSide, c.volume);
    store.setSide(kEffectsSide, c.effects);
    SoundSettings s = readSoundSettings(store);
    EXPECT_EQ(s.volume, c.want.volume) << c.volume;
    EXPECT_EQ(s.effects, c.want.effects) << c.effects;
    EXPECT_EQ(s.vibrate, c.want.vibrate);
  }
  SaveStore fresh;
  EXPECT_EQ(readSoundSettings(fresh).volume, kVolumeSteps);  // as loud as ever until changed
}

TEST(Cues, ATapAMessageAndARefusalEachSoundOnceTheStrongestOfTheirFrame) {
  Rig r;
  r.store.write("power", 0);
  r.store.write("money", 1000);
  r.store.write("shetuanjucan", 1);
  r.host.start();
  r.host.openNow(24);  // the north canteen
  r.frame();
  auto cues = [&] {
    return std::vector<int>{r.music.cues(Cue::Tap), r.music.cues(Cue::Message), r.music.cues(Cue::Refusal)};
  };
  const std::vector<int> before = cues();
  r.click("ShetuanjucanButton");  // too tired: refused
  EXPECT_EQ(cues(), (std::vector<int>{before[0], before[1], before[2] + 1}));
  r.host.runFrame({true, false, nullptr}, 1.0 / 60);  // a tap beside the buttons closes the message
  r.host.runFrame({false, true, nullptr}, 1.0 / 60);
  EXPECT_EQ(cues()[0], before[0]);  // a tap on no button is no tap on a button
  r.store.write("power", 5);
  const std::vector<int> mid = cues();
  r.host.openNow(24);
  r.frame();
  r.click("ShetuanjucanButton");  // taken: its message
  EXPECT_EQ(cues()[1], mid[1] + 1);
  EXPECT_EQ(cues()[2], mid[2]);
  const std::vector<int> after = cues();
  for (int i = 0; i < 30; ++i) r.frame();
  EXPECT_EQ(cues(), after);  // frames without a tap ask for nothing
  r.host.openNow(5);
  r.frame();
  const int taps = r.music.cues(Cue::Tap);
  r.click("HuijiaButton");
  EXPECT_EQ(r.music.cues(Cue::Tap), taps + 1);
}

}  // namespace
}  // namespace cy
