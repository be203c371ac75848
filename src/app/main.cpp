// campus-years: the game, scripted play and the store options.
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/args.hpp"
#include "app/gallery.hpp"
#include "platform/display.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/script.hpp"
#include "platform/sqlite/file_transfer.hpp"
#include "platform/sqlite/sqlite_store.hpp"
#include "platform/text.hpp"
#include "screens/registry.hpp"

namespace {

const char* kUsage =
    "usage: campus-years [--store PATH] [--reset-store] [--font PATH]\n"
    "       campus-years [--headless] --script FILE [--store PATH] [--seed N] [--today YYYYMMDD]\n"
    "       campus-years [--store PATH] --save-export FILE | --save-import FILE\n"
    "\n"
    "  --store PATH    save file to use (default: $XDG_DATA_HOME/campus-years/save.db\n"
    "                  or ~/.local/share/campus-years/save.db)\n"
    "  --reset-store   move the save file aside (timestamped, beside it) and start fresh\n"
    "  --script FILE   play a script of commands (see docs/scripting.md)\n"
    "  --headless      no window, no audio, no rendering (scripts only)\n"
    "  --seed N        seed of the random source\n"
    "  --today YYYYMMDD  the day scripts play on (default 20250901; without a script the\n"
    "                  device's own date)\n"
    "  --font PATH     font file for the window\n"
    "  --save-export FILE  write the save to FILE, to take to another device (the settings'\n"
    "                  导出存档 writes campus-years-save.json beside the save)\n"
    "  --save-import FILE  check FILE and make it the save; the old save is moved aside as\n"
    "                  --reset-store does\n";

struct Options {
  bool headless = false;
  bool resetStore = false;
  std::string script, store, font, gallery, saveExport, saveImport;
  std::optional<uint64_t> seed;
  std::optional<int32_t> today;
};

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  cy::ArgReader args(argc, argv, error);
  while (args.next()) {
    const std::string& a = args.option;
    std::string s;
    if (args.known({{"--headless", &o.headless}, {"--reset-store", &o.resetStore}},
                   {{"--script", &o.script},
                    {"--store", &o.store},
                    {"--font", &o.font},
                    {"--gallery", &o.gallery},
                    {"--save-export", &o.saveExport},
                    {"--save-import", &o.saveImport}})) {
      if (args.failed()) return false;
    } else if (a == "--seed") {
      if (!args.value(s)) return false;
      o.seed = cy::parseUint64(s);
      if (!o.seed)
        return args.fail("--seed needs a whole number from 0 to 18446744073709551615, not \"" + s + "\"");
    } else if (a == "--today") {
      if (!args.value(s)) return false;
      o.today = cy::parseInt32(s);
      if (!o.today || !cy::validDay(*o.today))
        return args.fail("--today needs a day as YYYYMMDD (e.g. 20250901), not \"" + s + "\"");
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else {
      return args.fail("unknown option " + a);
    }
  }
  if (o.headless && o.script.empty()) return args.fail("--headless plays scripts only: add --script FILE");
  if (!o.saveExport.empty() && !o.saveImport.empty())
    return args.fail("--save-export and --save-import go one at a time");
  if ((!o.saveExport.empty() || !o.saveImport.empty()) && (!o.script.empty() || !o.gallery.empty() || o.resetStore))
    return args.fail("--save-export and --save-import take only --store (an import moves the old save aside itself)");
  return true;
}

// --save-export FILE, --save-import FILE: one line on stderr says what was done or why not.
int transferSave(const Options& o, const std::string& path) {
  using namespace cy;
  const SaveSchema& schema = gameRegistry().save;
  if (!o.saveImport.empty()) {
    std::string moved, bad = importTransferFile(o.saveImport, path, schema, moved);
    if (!bad.empty()) {
      std::cerr << "campus-years: " << bad << "\n";
      return 1;
    }
    std::cerr << "campus-years: imported " << o.saveImport << " into " << path
              << (moved.empty() ? "" : "; the old save file was moved to " + moved) << "\n";
    return 0;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    std::cerr << "campus-years: save file " << path << ": no save there to export\n";
    return 1;
  }
  StoreOpenResult r = openSqliteStore(path);
  if (!r.backing) {
    std::cerr << "campus-years: " << r.error << "\n";
    return 1;
  }
  if (!r.note.empty()) std::cerr << "campus-years: " << r.note << "\n";
  SaveStore store(std::move(r.backing));
  size_t left = 0;
  SaveContent content = transferContent(store, schema, &left);
  if (std::string bad = writeTransferFile(o.saveExport, content); !bad.empty()) {
    std::cerr << "campus-years: " << bad << "\n";
    return 1;
  }
  std::cerr << "campus-years: exported " << path << " to " << o.saveExport
            << (left ? " (left out " + std::to_string(left) + " values the game does not know)" : "") << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cy;
  Options opt;
  std::string error;
  if (!parseArgs(argc, argv, opt, error)) {
    std::cerr << "campus-years: " << error << "\n\n" << kUsage;
    return 2;
  }

  if (!opt.saveExport.empty() || !opt.saveImport.empty())
    return transferSave(opt, opt.store.empty() ? defaultStorePath() : opt.store);

  // Started from an icon, maybe: what stops the game at start is also said in a box.
  const bool interactive = opt.script.empty() && !opt.headless && opt.gallery.empty();
  DataPaths paths;
  std::ostringstream said;
  std::optional<ScreenCatalog> catalog = loadGameData("campus-years", paths, said);
  std::cerr << said.str();
  if (!catalog) {
    if (interactive) tellPlayerAtStart("大学四年", "游戏数据有误，无法开始。\n\n详情：" + said.str());
    return 3;
  }

  if (!opt.gallery.empty()) {
    auto display = makeWindowDisplay(DisplayOptions{paths, opt.font, true}, error);
    if (!display) {
      std::cerr << "campus-years: " << error << "\n";
      return 1;
    }
    return runGallery(opt.gallery, *catalog, *display, std::cerr);
  }

  // A script without --store plays on a fresh store in memory.
  std::unique_ptr<StoreBacking> backing;
  std::string path;  // of the save file, "" for a store in memory
  if (opt.script.empty() || !opt.store.empty()) {
    path = opt.store.empty() ? defaultStorePath() : opt.store;
    if (opt.resetStore) {
      std::string moved = moveAside(path);
      if (moved.rfind("error: ", 0) == 0) {
        std::cerr << "campus-years: " << moved.substr(7) << "\n";
        return 1;
      }
      if (!moved.empty()) std::cerr << "campus-years: moved the old save file to " << moved << "\n";
    }
    StoreOpenResult r = openSqliteStore(path);
    if (!r.backing) {
      std::cerr << "campus-years: " << r.error << "\n";
      if (interactive)
        tellPlayerAtStart("大学四年", "存档无法打开，游戏没有开始。存档保持原样，没有被改动。\n\n详情：" + r.error);
      return 1;
    }
    if (!r.note.empty()) {
      std::cerr << "campus-years: " << r.note << "\n";
      if (interactive)
        tellPlayerAtStart("大学四年", std::string("存档旁有一份不属于它的日志，没有写进存档，已改名保留在旁边。") +
                                         "存档照常打开。\n\n详情：" + r.note);
    }
    backing = std::move(r.backing);
  }
  SaveStore store(std::move(backing));

  std::unique_ptr<Display> display;
  if (!opt.headless) {
    DisplayOptions dopt{paths, opt.font, !opt.script.empty()};
    display = makeWindowDisplay(dopt, error);
    if (!display) {
      std::cerr << "campus-years: " << error << "\n";
      return 1;
    }
  }

  RecordingAudio music(display ? &display->audio() : nullptr);
  uint64_t seed = opt.seed ? *opt.seed
                           : (opt.script.empty()
                                  ? static_cast<uint64_t>(
                                        std::chrono::steady_clock::now().time_since_epoch().count())
                                  : 1);
  SeededRandom random(seed);
  MemoryLog log(true);
  ScreenHost host(store, music, random, log, *catalog, gameRegistry());
  // A player's game dates what it remembers by the device's calendar; a script plays on a fixed day.
  SystemClock calendar;
  if (opt.today)
    host.setToday(*opt.today);
  else if (opt.script.empty())
    host.useClock(&calendar);
  // The settings' export and import: the file beside the save.
  std::optional<FileTransfer> transfer;
  if (!path.empty()) {
    transfer.emplace(path, gameRegistry().save,
                     [](const std::string& line) { std::cerr << "campus-years: " << line << "\n"; });
    host.useTransfer(&*transfer);
  }
  if (std::string fault = host.checkScreens(); !fault.empty()) {
    std::cerr << "campus-years: screen data: " << fault << "\n";
    return 3;
  }

  int rc = 0;
  if (!opt.script.empty()) {
    ScriptTarget target{host, store, random, music, log, display.get()};
    rc = runScript(opt.script, target, std::cout, std::cerr);
  } else {
    host.start();
    double dt = 1.0 / 60.0;
    while (host.running()) {
      PointerInput in;
      if (!display->poll(host, in)) break;
      host.runFrame(in, dt);
      display->present(host);
      dt = display->pace();
    }
    if (!host.fatal().empty()) {
      std::cerr << "campus-years: screen data: " << host.fatal() << "\n";
      rc = 3;
    }
  }
  store.commit();
  if (store.hasPending()) {
    std::string why = store.lastError();
    std::cerr << "campus-years: the last changes could not be written to the save file"
              << (why.empty() ? "" : " (" + why + ")") << "\n";
    if (rc == 0) rc = 1;
  }
  return rc;
}
