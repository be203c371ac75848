// One frame of a location screen, and what the save file does per frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/look/compose.hpp"
#include "platform/sqlite/sqlite_store.hpp"
#include "screens/location.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {

const ScreenCatalog& catalog() {
  static const ScreenCatalog c = ScreenCatalog::load(CY_BENCH_DATA_DIR);
  return c;
}

// A whole frame on the town map: reload of the 43 keys, the stat bar, the date picture and
// the dismissal check.
void BM_LocationFrame(benchmark::State& state) {
  SaveStore store;
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  ScreenHost host(store, music, random, log, catalog(), gameRegistry());
  host.start();
  host.openNow(5);
  for (auto _ : state) host.runFrame({}, 1.0 / 60);
}
BENCHMARK(BM_LocationFrame);

// Opening a screen: building its elements from the cached data, binding them, opening it.
void BM_OpenScreen(benchmark::State& state) {
  SaveStore store;
  PlayerState s;
  writeNewGame(s, store);
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  ScreenHost host(store, music, random, log, catalog(), gameRegistry());
  host.start();
  const int32_t cycle[] = {4, 5, 10, 5, 12, 5, 9, 5};
  size_t i = 0;
  for (auto _ : state) host.openNow(cycle[i++ % 8]);
}
BENCHMARK(BM_OpenScreen);

// The skeleton's part alone: reload and stat bar.
void BM_LocationRefresh(benchmark::State& state) {
  SaveStore store;
  PlayerState s;
  writeNewGame(s, store);
  Ui ui(*catalog().find(5));
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  struct NoFrame : Frame {
    void openScreen(int32_t) override {}
    bool screenExists(int32_t) const override { return true; }
    void quit() override {}
    void keepAlive() override {}
    double deltaTime() const override { return 0; }
    bool pointerPressed() const override { return false; }
    bool pointerReleased() const override { return false; }
    const Element* pressedOn() const override { return nullptr; }
    void invokeLater(double, std::function<void()>) override {}
    void startRoutine(std::function<double()>) override {}
    void eachFrameAfterClicks(std::function<void()>) override {}
    void notice(const std::string&) override {}
    bool hint(const std::string&) override { return false; }
    void cue(Cue) override {}
  } frame;
  struct : Clock {
    int32_t today() const override { return ScreenHost::kFixedDay; }
  } clock;
  Context cx{store, ui, frame, music, random, log, clock, *catalog().find(5)};
  Location loc(cx, 5);
  for (auto _ : state) loc.refresh();
}
BENCHMARK(BM_LocationRefresh);

// A whole frame on a place with offers, the restaurant's five: the skeleton's frame, and each
// button told again whether it can be used now when the state changed. Changing: every frame
// the money moves across the price of a meal and back, so every frame looks at the buttons.
void placeFrames(benchmark::State& state, bool changing) {
  SaveStore store;
  PlayerState s;
  writeNewGame(s, store);
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  ScreenHost host(store, music, random, log, catalog(), gameRegistry());
  host.start();
  host.openNow(15);
  const StoreKey money("money");
  int32_t i = 0;
  for (auto _ : state) {
    if (changing) store.write(money, (++i & 1) ? 40 : 5000);
    host.runFrame({}, 1.0 / 60);
  }
}
void BM_PlaceFrame(benchmark::State& s) { placeFrames(s, false); }
void BM_PlaceFrameChanging(benchmark::State& s) { placeFrames(s, true); }
BENCHMARK(BM_PlaceFrame);
BENCHMARK(BM_PlaceFrameChanging);

// Monospaced widths: the draw lists' cost without a font's.
struct MonoFonts : look::Fonts {
  int width(std::string_view text, int size, bool) override { return static_cast<int>(text.size()) * size / 3; }
  int height(int size) override { return size * 6 / 5; }
};

// The restaurant as a draw list: five buttons of two second lines each.
void BM_ComposeRestaurant(benchmark::State& state) {
  MonoFonts fonts;
  look::TextLayouter layouter(fonts);
  SaveStore store;
  PlayerState s;
  writeNewGame(s, store);
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  ScreenHost host(store, music, random, log, catalog(), gameRegistry());
  host.start();
  host.openNow(15);
  look::DrawList list;
  for (auto _ : state) {
    look::compose(host.ui(), &host.notice().ui(), {}, layouter, list);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["draws"] = static_cast<double>(list.size());
}
BENCHMARK(BM_ComposeRestaurant);

// The town map as a draw list, as both backends get it each time something changed: every
// text laid out (from the layouter's memory after the first frame), with monospaced widths.
void BM_ComposeTownMap(benchmark::State& state) {
  MonoFonts fonts;
  look::TextLayouter layouter(fonts);
  SaveStore store;
  RecordingAudio music;
  SeededRandom random;
  MemoryLog log(false);
  ScreenHost host(store, music, random, log, catalog(), gameRegistry());
  host.start();
  host.openNow(5);
  look::DrawList list;
  for (auto _ : state) {
    look::compose(host.ui(), &host.notice().ui(), {}, layouter, list);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["draws"] = static_cast<double>(list.size());
}
BENCHMARK(BM_ComposeTownMap);

// Counts the file syncs SQLite asks of the operating system.
int gSyncs = 0;
sqlite3_vfs gVfs;
sqlite3_vfs* gReal = nullptr;
struct CountingFile {
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_io_methods gIo;

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

int cOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
  auto* cf = reinterpret_cast<CountingFile*>(f);
  cf->real = static_cast<sqlite3_file*>(sqlite3_malloc(gReal->szOsFile));
  int rc = gReal->xOpen(gReal, name, cf->real, flags, out);
  if (rc != SQLITE_OK || !cf->real->pMethods) {
    sqlite3_free(cf->real);
    cf->base.pMethods = nullptr;
    return rc;
  }
  static bool init = false;
  if (!init) {
    gIo = *cf->real->pMethods;
    gIo.iVersion = 1;  // no shared-memory or mmap methods needed in exclusive mode
    gIo.xClose = [](sqlite3_file* file) {
      sqlite3_file* r = realOf(file);
      int rc2 = r->pMethods->xClose(r);
      sqlite3_free(r);
      return rc2;
    };
    gIo.xRead = [](sqlite3_file* file, void* b, int n, sqlite3_int64 o) {
      auto* r = realOf(file);
      return r->pMethods->xRead(r, b, n, o);
    };
    gIo.xWrite = [](sqlite3_file* file, const void* b, int n, sqlite3_int64 o) {
      auto* r = realOf(file);
      return r->pMethods->xWrite(r, b, n, o);
    };
    gIo.xTruncate = [](sqlite3_file* file, sqlite3_int64 s) {
      auto* r = realOf(file);
      return r->pMethods->xTruncate(r, s);
    };
    gIo.xSync = [](sqlite3_file* file, int fl) {
      ++gSyncs;
      auto* r = realOf(file);
      return r->pMethods->xSync(r, fl);
    };
    gIo.xFileSize = [](sqlite3_file* file, sqlite3_int64* s) {
      auto* r = realOf(file);
      return r->pMethods->xFileSize(r, s);
    };
    gIo.xLock = [](sqlite3_file* file, int l) {
      auto* r = realOf(file);
      return r->pMethods->xLock(r, l);
    };
    gIo.xUnlock = [](sqlite3_file* file, int l) {
      auto* r = realOf(file);
      return r->pMethods->xUnlock(r, l);
    };
    gIo.xCheckReservedLock = [](sqlite3_file* file, int* o) {
      auto* r = realOf(file);
      return r->pMethods->xCheckReservedLock(r, o);
    };
    gIo.xFileControl = [](sqlite3_file* file, int op, void* a) {
      auto* r = realOf(file);
      return r->pMethods->xFileControl(r, op, a);
    };
    gIo.xSectorSize = [](sqlite3_file* file) {
      auto* r = realOf(file);
      return r->pMethods->xSectorSize(r);
    };
    gIo.xDeviceCharacteristics = [](sqlite3_file* file) {
      auto* r = realOf(file);
      return r->pMethods->xDeviceCharacteristics(r);
    };
    init = true;
  }
  cf->base.pMethods = &gIo;
  return rc;
}

void installCountingVfs() {
  if (gReal) return;
  gReal = sqlite3_vfs_find(nullptr);
  gVfs = *gReal;
  gVfs.zName = "counting";
  gVfs.szOsFile = sizeof(CountingFile);
  gVfs.xOpen = cOpen;
  sqlite3_vfs_register(&gVfs, 1);
}

void storeFrames(benchmark::State& state, bool writes) {
  installCountingVfs();
  auto dir = std::filesystem::temp_directory_path() / "cy-bench-store";
  std::filesystem::remove_all(dir);
  auto r = openSqliteStore((dir / "save.db").string());
  if (!r.backing) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  SaveStore store(std::move(r.backing));
  PlayerState s;
  writeNewGame(s, store);
  store.commit();
  gSyncs = 0;
  uint64_t commits0 = store.commits();
  for (auto _ : state) {
    if (writes) {
      s.money = wrapAdd(s.money, 1);  // one action: every common key saved, one changed
      saveCommon(s, store);
    }
    store.commit();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["commits_per_frame"] = static_cast<double>(store.commits() - commits0) / n;
  state.counters["syncs_per_frame"] = gSyncs / n;
  std::filesystem::remove_all(dir);
}
void BM_StoreFrameWithoutWrites(benchmark::State& s) { storeFrames(s, false); }
void BM_StoreFrameWithOneAction(benchmark::State& s) { storeFrames(s, true); }
BENCHMARK(BM_StoreFrameWithoutWrites);
BENCHMARK(BM_StoreFrameWithOneAction)->Iterations(300);

// Opening a save: the check of its bytes (header, schema, SQLite's integrity check, values and
// seal) in memory, with a log pending after a kill replayed into that copy first, then the real
// open, which moves the stamp on in the file. CY_BENCH_SAVE names a real save to use (one a
// whole game left); without it the bench writes the keys a finished game holds: the 46 live
// keys, the 46 slot keys and "Jieju1".
std::filesystem::path benchSave(bool pendingLog) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "cy-bench-open";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path path = dir / "save.db";
  if (const char* real = std::getenv("CY_BENCH_SAVE")) {
    fs::copy_file(real, path);
  } else {
    auto r = openSqliteStore(path.string());
    if (!r.backing) return {};
    SaveStore store(std::move(r.backing));
    PlayerState s;
    writeNewGame(s, store);
    writeSlot(s, store);
    store.write("Jieju1", 0);
    store.commit();
  }
  if (pendingLog) {  // a game that saved one action and was killed
    pid_t pid = fork();
    if (pid == 0) {
      auto r = openSqliteStore(path.string());
      if (!r.backing) _exit(1);
      SaveStore store(std::move(r.backing));
      store.write("money", store.read("money") + 1);
      _exit(store.commit() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  }
  return path;
}

void openSave(benchmark::State& state, bool pendingLog) {
  std::filesystem::path path;
  double bytes = 0;
  for (auto _ : state) {
    if (pendingLog || path.empty()) {  // an open replays the log into the file: a fresh one each time
      state.PauseTiming();
      path = benchSave(pendingLog);
      if (path.empty()) {
        state.SkipWithError("no save to open");
        break;
      }
      bytes = static_cast<double>(std::filesystem::file_size(path));
      state.ResumeTiming();
    }
    auto r = openSqliteStore(path.string());
    if (!r.backing) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(r.backing.get());
  }
  state.counters["bytes"] = bytes;
  std::filesystem::remove_all(path.parent_path());
}
void BM_OpenSave(benchmark::State& s) { openSave(s, false); }
void BM_OpenSaveAfterAKill(benchmark::State& s) { openSave(s, true); }
BENCHMARK(BM_OpenSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSaveAfterAKill)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The integrity check alone, on the save in memory, and its quicker sibling.
void checkSave(benchmark::State& state, const char* pragma) {
  auto path = benchSave(false);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  for (auto _ : state) sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::filesystem::remove_all(path.parent_path());
}
void BM_SaveIntegrityCheck(benchmark::State& s) { checkSave(s, "PRAGMA integrity_check(1)"); }
void BM_SaveQuickCheck(benchmark::State& s) { checkSave(s, "PRAGMA quick_check(1)"); }
BENCHMARK(BM_SaveIntegrityCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveQuickCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cy

BENCHMARK_MAIN();
