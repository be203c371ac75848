/*
 * Moves the player's state between the live store, the manual slot and the copy in st. created()
 * fills st first; the button handlers then write it to the slot, replace it from the slot or flip
 * its music flag.
 */
#include "screens/settings/settings.hpp"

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
      saved_(cx.ui.get("SavedText")) {}

void Shezhimain::created() { loadFull(st, cx_.store); }

void Shezhimain::opened() {
  SaveButton.onClick([this] {
    writeSlot(st, cx_.store);
    // Said only once the slot is in the save; a failed write shows the host's notice instead.
    if (cx_.store.commit()) confirmSaved();
  });
  LoadButton.onClick([this] {
    // Without a slot st still holds what created() loaded, so the calls below reopen the current
    // game.
    if (slotExists(cx_.store)) readSlot(st, cx_.store);
    else cx_.frame.notice("还没有手动存档，回到了刚才的进度。");
    saveFullLessScenenum(st, cx_.store);
    openStoredScreen(cx_, st.scenenum);
  });
  MusicButton.onClick([this] {
    st.music = st.music == 1 ? 0 : 1;
    saveFullLessScenenum(st, cx_.store);
    showMusicState();
  });
  MainMenuButton.onClick([this] { cx_.frame.openScreen(screen::kTitle); });
  showMusicState();
}

void Shezhimain::showMusicState() {
  musicOn_.setActive(st.music == 1);
  musicOff_.setActive(st.music != 1);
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

void registerSettings(Registry& r) {
  r.classes["Shezhimain"] = make<Shezhimain>();
}

}  // namespace cy
