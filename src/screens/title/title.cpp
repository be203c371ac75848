#include "screens/title/title.hpp"

#include "screens/navigation.hpp"
#include "screens/roster.hpp"
#include "screens/settings/sound_settings.hpp"
#include "state/calendar.hpp"
#include "story/collection.hpp"

namespace cy {

int musicClipFor(int32_t n) {
  switch (n) {
    case 3:
    case 14:
    case 16:
    case 21: return 0;
    case 1:
    case 9:
    case 11: return 1;
    case 7: return 2;
    case 4:
    case 6: return 3;
    case 13:
    case 19: return 4;
    case 15:
    case 20:
    case 24: return 5;
    case 2:
    case 5:
    case 23: return 6;
    case 17:
    case 18:
    case 22: return 7;
    case 8: return 8;
    default: return -1;
  }
}

GameManager::GameManager(Context& cx)
    : StartButton(cx.ui.button("StartButton")),
      LoadButton(cx.ui.button("LoadButton")),
      QuitButton(cx.ui.button("QuitButton")),
      ShoucangButton(cx.ui.button("ShoucangButton")),
      audioSource(cx.music),
      audios(cx.data.list("audios")),
      cx_(cx),
      hint_(cx.ui.text("ContinueHint")) {
  if (audios.size() < 9)
    throw ScreenDataError(cx.data.file + ": lists.audios: nine music clips needed, found " +
                          std::to_string(audios.size()));
}

void GameManager::created() {
  for (const auto& f : fullKeys()) {
    if (f.key == "scenenum")
      st.scenenum = readDefault(cx_.store, "scenenum", 0);
    else if (f.key == "music")
      st.music = readDefault(cx_.store, "music", 1);
    else
      st.*f.field = cx_.store.read(f.key);
  }
}

void GameManager::opened() {
  LoadButton.onClick([this] { onContinue(); });
  StartButton.onClick([this] { onNewGame(); });
  QuitButton.onClick([this] { cx_.frame.quit(); });
  ShoucangButton.onClick([this] { cx_.frame.openScreen(screen::kCollection); });
  audioSource.setClip(audios[0]);
  audioSource.play();
  showContinueHint();
  StartButton.setBadge(newGameBadge(cx_.store));
  if (int reached = reachedEndings(cx_.store); reached > 0)
    ShoucangButton.setBadge("已达成 " + std::to_string(reached) + "/" +
                            std::to_string(endingEntries().size()));
}

namespace {
std::string when(int32_t turn) {
  std::string date = dateText(turn);
  return date.empty() ? std::string("上次的进度") : date;
}
}  // namespace

std::string continueHint(const SaveStore& store) {
  int32_t live = store.read("time");
  if (slotExists(store)) {
    int32_t slot = store.read("time1");
    std::string text = "继续：读取手动存档（" + when(slot) + "）";
    if (store.hasKey("time") && live > slot)
      text += "\n比当前进度早" + std::to_string(int64_t{live} - slot) + "周，读档后会回到那时";
    return text;
  }
  if (liveGameExists(store)) return "继续：" + when(live);
  return "还没有进度，请点“新的开始”";
}

std::string overwriteWarning(const SaveStore& store) {
  if (!liveGameExists(store)) return {};
  const std::string date = dateText(store.read("time"));
  return "确认报到会覆盖当前进度" + (date.empty() ? std::string() : "（" + date + "）") + "\n" +
         (slotExists(store) ? "手动存档不受影响，仍可在“继续游戏”读取。" : "没有手动存档，覆盖后无法找回。");
}

std::string newGameBadge(const SaveStore& store) { return liveGameExists(store) ? "会覆盖当前进度" : ""; }

void GameManager::showContinueHint() { hint_.setText(continueHint(cx_.store)); }

void GameManager::update() {
  static const StoreKey kMusic("music"), kScenenum("scenenum");
  st.music = readDefault(cx_.store, kMusic, 1);
  if (st.music != settingsMusic_) {
    // At the start and whenever the switch changes: the volume, and the cues only with music on.
    settingsMusic_ = st.music;
    applySoundSettings(readSoundSettings(cx_.store), st.music, audioSource);
  }
  if (st.music == 0) {
    audioSource.stop();
    return;
  }
  st.scenenum = readDefault(cx_.store, kScenenum, 0);
  int k = musicClipFor(st.scenenum);
  if (k < 0 || st.scenenum == findex) return;
  audioSource.setClip(audios[static_cast<size_t>(k)]);
  audioSource.play();
  findex = st.scenenum;
}

void GameManager::onContinue() {
  // Without a slot st keeps the live values that created() read.
  if (slotExists(cx_.store)) readSlot(st, cx_.store);
  saveFullLessScenenum(st, cx_.store);
  cx_.frame.keepAlive();
  openStoredScreen(cx_, st.scenenum);
}

void GameManager::onNewGame() {
  cx_.frame.keepAlive();
  cx_.frame.openScreen(screen::kDialog);
}

void Musiccontrol::opened() {
  music = cx_.store.read("music");
  if (music == 0) audioSource.stop();
}

void registerTitle(Registry& r) {
  r.classes["GameManager"] = make<GameManager>();
  r.components["Musiccontrol"] = make<Musiccontrol>();
}

}  // namespace cy
