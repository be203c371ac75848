#include "screens/settings/settings.hpp"

#include <algorithm>
#include <string>

#include "screens/navigation.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {

Shezhimain::Shezhimain(Context& cx)
    : SaveButton(cx.ui.button("SaveButton")),
      LoadButton(cx.ui.button("LoadButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      MusicButton(cx.ui.button("MusicButton")),
      MainMenuButton(cx.ui.button("MainMenuButton")),
      cx_(cx),
      musicOn_(cx.ui.get("MusicOnText")),
      musicOff_(cx.ui.get("MusicOffText")),
      saved_(cx.ui.get("SavedText")),
      volumeDown_(cx.ui.button("VolumeDownButton")),
      volumeUp_(cx.ui.button("VolumeUpButton")),
      volumeLevel_(cx.ui.text("VolumeLevelText")),
      effects_(cx.ui.button("EffectsButton")),
      effectsText_(cx.ui.text("EffectsText")),
      vibrate_(cx.ui.button("VibrateButton")),
      vibrateText_(cx.ui.text("VibrateText")),
      export_(cx.ui.button("ExportButton")),
      import_(cx.ui.button("ImportButton")) {}

void Shezhimain::created() {
  loadFull(st, cx_.store);
  sound_ = readSoundSettings(cx_.store);
}

void Shezhimain::opened() {
  SaveButton.onClick([this] {
    writeSlot(st, cx_.store);
    // Said only once the slot is in the save; a failed write shows the host's notice instead.
    if (cx_.store.commit()) confirmSaved();
  });
  LoadButton.onClick([this] {
    if (slotExists(cx_.store))
      readSlot(st, cx_.store);
    else
      cx_.frame.notice("还没有手动存档，回到了刚才的进度。");
    saveFullLessScenenum(st, cx_.store);
    openStoredScreen(cx_, st.scenenum);
  });
  MusicButton.onClick([this] {
    st.music = st.music == 1 ? 0 : 1;
    saveFullLessScenenum(st, cx_.store);
    showMusicState();
  });
  MainMenuButton.onClick([this] { cx_.frame.openScreen(screen::kTitle); });
  volumeDown_.onClick([this] {
    sound_.volume = std::max(sound_.volume - 1, int32_t{1});
    keepSound();
  });
  volumeUp_.onClick([this] {
    sound_.volume = std::min(sound_.volume + 1, kVolumeSteps);
    keepSound();
  });
  effects_.onClick([this] {
    sound_.effects = !sound_.effects;
    keepSound();
  });
  vibrate_.onClick([this] {
    sound_.vibrate = !sound_.vibrate;
    keepSound();
  });
  // The program's way: a file beside the save, the browser's download and file picker. An
  // import taken opens the title on the imported game.
  export_.onClick([this] { cx_.frame.exportSave(); });
  import_.onClick([this] { cx_.frame.importSave(); });
  // The buzz is offered where the device has one (a phone's browser).
  vibrate_.setActive(cx_.music.canBuzz());
  vibrateText_.setActive(cx_.music.canBuzz());
  showMusicState();
}

void Shezhimain::showMusicState() {
  musicOn_.setActive(st.music == 1);
  musicOff_.setActive(st.music != 1);
  showSoundState();
}

void Shezhimain::keepSound() {
  writeSoundSettings(cx_.store, sound_);
  applySoundSettings(sound_, st.music, cx_.music);
  showSoundState();
}

void Shezhimain::showSoundState() {
  std::string level;
  for (int32_t i = 1; i <= kVolumeSteps; ++i) level += i <= sound_.volume ? "●" : "○";
  volumeLevel_.setText(level);
  effectsText_.setText(!sound_.effects ? "按键音效：关"
                       : st.music == 0 ? "按键音效：随音乐关闭"
                                       : "按键音效：开");
  vibrateText_.setText(sound_.vibrate ? "拒绝时振动：开" : "拒绝时振动：关");
}

// A short note on screen; the store is not touched by it.
void Shezhimain::confirmSaved() {
  std::string date = dateText(st.time);
  saved_.setText(date.empty() ? "进度已存入手动存档。" : "已存入手动存档：" + date);
  saved_.show();
  // Each save takes a new number, and its timer hides the note only while that number is the
  // latest. With saves at 0 s and 1 s, the timer at 1.5 s finds 1 against 2 and does nothing; the
  // one at 2.5 s hides the note.
  int shown = ++savedShows_;
  cx_.frame.invokeLater(1.5, [this, shown] {
    if (shown == savedShows_) saved_.hide();
  });
}

void registerSettings(Registry& r) { r.classes["Shezhimain"] = make<Shezhimain>(); }

}  // namespace cy
