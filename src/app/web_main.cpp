// campus-years in the browser: the screen data packaged with the page, the save in the page's
// storage, one frame of the game per animation frame.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/script.hpp"
#include "platform/web/packed_data.hpp"
#include "platform/web/web_display.hpp"
#include "platform/web/web_store.hpp"
#include "screens/registry.hpp"

namespace {
using namespace cy;

// A script played by the page's frame loop (for the tests): a few of its frames per animation frame.
struct Script {
  std::string out, err;
  std::optional<ScriptTarget> target;
  std::unique_ptr<ScriptRun> run;
  int perFrame = 1;
};

struct Game {
  std::shared_ptr<PackedFiles> files;  // the title's, then the other screens' once they arrive
  bool arrived = false;
  std::optional<ScreenCatalog> catalog;
  std::unique_ptr<SaveStore> saved;    // the page's save
  std::unique_ptr<SaveStore> scratch;  // a script's store in memory
  SaveStore* store = nullptr;          // the one the game plays on
  web::WebDisplay display;
  std::unique_ptr<RecordingAudio> music;
  std::unique_ptr<SeededRandom> random;
  // The game's own lines (one per keystroke in an amount field, say) stay off the console.
  std::unique_ptr<MemoryLog> log = std::make_unique<MemoryLog>(false);
  std::unique_ptr<ScreenHost> host;
  std::unique_ptr<Script> script;
  SystemClock calendar;  // the day the endings collection remembers
  std::unique_ptr<web::WebTransfer> transfer;  // the settings' export and import
  double dt = 1.0 / 60;
  double ticks = 0;  // frames run, drawn or not
};
Game* game = nullptr;

// clang-format off
EM_JS(void, cy_js_script_done, (int status, const char* out, const char* err), {
  cyPage.scriptDone(status, UTF8ToString(out), UTF8ToString(err));
});
// A file the running script includes, from the files the page gave with it: a new UTF-8 string
// the caller frees, or 0 when the page has none of that path.
EM_JS(char*, cy_js_script_file, (const char* path), {
  var s = cyPage.scriptFile(UTF8ToString(path));
  if (s === null) return 0;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// The page after Quit: a line and a button that starts the game again on its title.
EM_JS(void, cy_js_farewell, (const char* text, const char* button), {
  cyPage.message(UTF8ToString(text), UTF8ToString(button), function () { Module._cy_restart(); });
});
// clang-format on

// Runs the script's next frames; at its end reports as the native runner does and hands the
// game back to the player.
void scriptFrame() {
  Script& s = *game->script;
  for (int i = 0; i < s.perFrame; ++i)
    if (!s.run->advance()) break;
  game->display.present(*game->host);  // the last of them
  if (s.run->status() < 0) return;
  game->store->commit();
  while (web::page::pendingEvents() > 0) web::page::nextEvent();  // taps made meanwhile
  auto done = std::move(game->script);
  cy_js_script_done(done->run->status(), done->out.c_str(), done->err.c_str());
}

void stop(const std::string& text) {
  emscripten_cancel_main_loop();
  web::page::message(text);
}

// To the browser's console (the streams stay out of the page's build).
void console(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The player reads why in Chinese; the maintainer finds what and where on the console.
void badData(const std::string& what) {
  console("screen data: " + what);
  web::page::message("游戏数据有误，无法开始（详情见浏览器控制台）。");
}

// The title is drawn from its own file first; the other screens are fetched once it is up, then
// read, and every screen checked, before any tap is taken.
bool completeScreens() {
  try {
    game->catalog->complete();
  } catch (const ScreenDataError& e) {
    badData(e.what());
    return false;
  }
  if (std::string fault = game->host->checkScreens(); !fault.empty()) {
    badData(fault);
    return false;
  }
  return true;
}

void frame() {
  ScreenHost& host = *game->host;
  ++game->ticks;
  if (game->arrived && !game->catalog->completed() && !completeScreens()) {
    emscripten_cancel_main_loop();
    return;
  }
  if (game->script) {
    scriptFrame();
    game->dt = game->display.pace();
  } else {
    PointerInput in;
    if (game->catalog->completed()) game->display.poll(host, in);  // taps wait for the other screens
    if (auto picked = game->display.takePicked(); picked && game->store == game->saved.get()) {
      std::string said;
      bool taken = game->transfer->take(picked->flag, picked->text, *game->store, said);
      host.imported(taken, said);
    }
    host.runFrame(in, game->dt);
    game->display.present(host);
    game->dt = game->display.pace();
  }
  if (host.running()) return;
  game->store->commit();
  game->music->stop();
  if (!host.fatal().empty()) {
    console("screen data: " + host.fatal());
    stop("游戏数据有误，已经停止（详情见浏览器控制台）。");
  } else {
    // A page on a phone's home screen has no reload button of its own.
    emscripten_cancel_main_loop();
    cy_js_farewell("再见！", "回到标题");
  }
}

}  // namespace

extern "C" {
// For the page and its tests.
// {"rect":[x,y,w,h],"text":..,"digits":..} of the input field at a layout point, "null" when none.
EMSCRIPTEN_KEEPALIVE const char* cy_field_at(int x, int y) {
  static std::string out;
  const Element* e = game && game->host ? cy::web::WebDisplay::fieldAt(*game->host, x, y) : nullptr;
  if (!e) return "null";
  const Rect& r = e->data().rect;
  out = nlohmann::json{{"rect", {r.x, r.y, r.w, r.h}}, {"text", e->text()}, {"digits", e->data().digitsOnly}}
            .dump();
  return out.c_str();
}
// The text the field at [x, y, w, h] keeps when the page's field goes from before to after, as
// a JSON string, or "null" when it refuses the edit.
EMSCRIPTEN_KEEPALIVE const char* cy_field_edit(int x, int y, int w, int h, const char* before,
                                               const char* after) {
  static std::string out;
  if (!game || !game->host) return "null";
  std::optional<std::string> kept =
      cy::web::WebDisplay::editedText(*game->host, Rect{x, y, w, h}, before, after);
  out = kept ? nlohmann::json(*kept).dump() : "null";
  return out.c_str();
}
EMSCRIPTEN_KEEPALIVE int cy_screen() { return game && game->host ? game->host->screenNumber() : -1; }
EMSCRIPTEN_KEEPALIVE int cy_key(const char* name) { return game ? game->store->read(name) : 0; }
EMSCRIPTEN_KEEPALIVE int cy_has_key(const char* name) { return game && game->store->hasKey(name) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double cy_frames() {
  return game ? static_cast<double>(game->display.framesDrawn()) : 0;
}
// {"visible":..,"rect":[x,y,w,h],"text":..} of an element of the open screen, "null" when none.
EMSCRIPTEN_KEEPALIVE const char* cy_element(const char* name) {
  static std::string out;
  Ui* ui = game && game->host ? game->host->ui() : nullptr;
  Element* e = ui ? ui->find(name) : nullptr;
  if (!e) return "null";
  const Rect& r = e->data().rect;
  nlohmann::json j = {{"visible", e->visible()}, {"rect", {r.x, r.y, r.w, r.h}}, {"text", e->text()}};
  out = j.dump();
  return out.c_str();
}
// The button whose long-press card shows, "" when none.
EMSCRIPTEN_KEEPALIVE const char* cy_card() {
  static std::string out;
  const Element* e = game && game->host ? game->display.card(game->host->ui()) : nullptr;
  out = e ? e->name() : std::string();
  return out.c_str();
}
// {"shown":..,"text":..} of the line over the open screen (save trouble and the like).
EMSCRIPTEN_KEEPALIVE const char* cy_notice() {
  static std::string out;
  if (!game || !game->host) return "null";
  const Notice& n = game->host->notice();
  out = nlohmann::json{{"shown", n.shown()}, {"text", n.text()}}.dump();
  return out.c_str();
}
// Whether every screen is there (the title is drawn before the others arrive).
EMSCRIPTEN_KEEPALIVE int cy_ready() { return game && game->catalog && game->catalog->completed() ? 1 : 0; }
// The other screens' pack, fetched by the page once the title is up.
EMSCRIPTEN_KEEPALIVE int cy_screens_arrived(const char* bytes, int size) {
  if (!game || !game->files || game->arrived || size < 0) return 0;
  if (std::string fault = game->files->addPack(std::string_view(bytes, static_cast<size_t>(size)));
      !fault.empty()) {
    badData(fault);
    emscripten_cancel_main_loop();
    return 0;
  }
  game->arrived = true;
  return 1;
}
EMSCRIPTEN_KEEPALIVE double cy_ticks() { return game ? game->ticks : 0; }
// Taps, moves and keys the page has handed over that the game has not taken yet.
EMSCRIPTEN_KEEPALIVE int cy_input_pending() {
  return game ? static_cast<int>(game->display.pendingInput()) + web::page::pendingEvents() : 0;
}
EMSCRIPTEN_KEEPALIVE double cy_commits() { return game ? static_cast<double>(game->store->commits()) : 0; }
// {"looks","sent","ms"}: the accessibility layer's descriptions made, sent to the page, and their time.
EMSCRIPTEN_KEEPALIVE const char* cy_describe_stats() {
  static std::string out;
  if (!game) return "null";
  const auto& s = game->display.describeStats();
  out = nlohmann::json{{"looks", s.looks}, {"sent", s.sent}, {"ms", s.ms}}.dump();
  return out.c_str();
}
// Turns the accessibility layer's descriptions on or off (to measure what they cost).
EMSCRIPTEN_KEEPALIVE void cy_describe(int on) {
  if (game) game->display.describeScreens(on != 0);
}

// The Quit page's button: the game starts again on its title, on the page's save, without a
// reload: what a failing save still holds in memory is kept and tried again. -1 while the game
// runs or after it stopped on a fault.
EMSCRIPTEN_KEEPALIVE int cy_restart() {
  if (!game || !game->host || game->host->running() || !game->host->fatal().empty() || game->script)
    return -1;
  game->store = game->saved.get();
  game->display.forgetHost();
  game->host = std::make_unique<ScreenHost>(*game->store, *game->music, *game->random, *game->log,
                                            *game->catalog, gameRegistry());
  game->scratch.reset();  // a script's store, once the host that played on it is gone
  game->host->useClock(&game->calendar);
  game->host->useTransfer(game->transfer.get());
  game->host->start();
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}

// Plays a script (the text of a .play file) as `campus-years --headless --script` does, on a
// new start of the game: on an empty store in memory, or with pageStore on the page's save.
// perFrame script frames run per animation frame and the canvas shows the last of them; the
// page is told the outcome (cyPage.scriptDone), and the player goes on from where it ended.
// 0 when started, -1 while a script runs or the game has stopped.
EMSCRIPTEN_KEEPALIVE int cy_script_start(const char* name, const char* text, int pageStore, int perFrame) {
  if (!game || !game->host || game->script || !game->host->running()) return -1;
  if (!game->catalog->completed() && (!game->arrived || !completeScreens())) return -1;
  game->display.forgetHost();
  game->host.reset();
  game->scratch = pageStore ? nullptr : std::make_unique<SaveStore>();
  game->store = pageStore ? game->saved.get() : game->scratch.get();
  game->music = std::make_unique<RecordingAudio>(&game->display.audio());
  game->music->stop();
  game->random = std::make_unique<SeededRandom>(1);
  game->log = std::make_unique<MemoryLog>(true);
  game->host = std::make_unique<ScreenHost>(*game->store, *game->music, *game->random, *game->log,
                                            *game->catalog, gameRegistry());
  if (pageStore) game->host->useTransfer(game->transfer.get());  // the page's own save: carried as ever
  auto s = std::make_unique<Script>();
  s->perFrame = perFrame < 1 ? 1 : perFrame;
  s->target.emplace(
      ScriptTarget{*game->host, *game->store, *game->random, *game->music, *game->log, nullptr});
  Script* run = s.get();
  s->run = std::make_unique<ScriptRun>(
      name, text, *s->target, [run](std::string_view t) { run->out += t; },
      [run](std::string_view t) { run->err += t; },
      [](const std::string& path, std::string& why) -> std::optional<std::string> {
        char* text = cy_js_script_file(path.c_str());
        if (!text) {
          why = "the page was given no such file";
          return std::nullopt;
        }
        std::string s(text);
        std::free(text);
        return s;
      });
  game->script = std::move(s);
  return 0;
}
}

int main() {
  game = new Game();
  try {
    game->files = std::make_shared<PackedFiles>(web::kPackedData, web::kPackedDataCount);
    game->catalog = ScreenCatalog::loadFirst(game->files, gameRegistry().first);
  } catch (const ScreenDataError& e) {
    badData(e.what());
    return 3;
  }
  web::WebStoreOpen opened = web::openWebStore();
  if (!opened.backing) {
    // A save that is not ours stays untouched.
    console("campus-years: " + opened.error);
    web::page::message("存档无法读取（它不是本游戏的存档，或者已经损坏）。存档保持原样，没有被改动。");
    return 1;
  }
  if (opened.storageMissing) console("campus-years: " + opened.error);
  game->saved = std::make_unique<SaveStore>(std::move(opened.backing));
  game->store = game->saved.get();
  game->music = std::make_unique<RecordingAudio>(&game->display.audio());
  game->random = std::make_unique<SeededRandom>(static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^
                                                static_cast<uint64_t>(emscripten_random() * 4294967296.0));
  game->host = std::make_unique<ScreenHost>(*game->store, *game->music, *game->random, *game->log, *game->catalog,
                                            gameRegistry());
  game->host->useClock(&game->calendar);
  game->transfer = std::make_unique<web::WebTransfer>(gameRegistry().save);
  game->host->useTransfer(game->transfer.get());
  game->host->startFirst();
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
