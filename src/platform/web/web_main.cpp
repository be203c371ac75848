// campus-years in the browser: the screen data packaged with the page, the save in the page's
// storage, one frame of the game per animation frame.
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/web/web_display.hpp"
#include "platform/web/web_store.hpp"
#include "screens/registry.hpp"

namespace {
using namespace cy;

// main fills these in order: the host is built from the store, music, random, log and catalog, and
// the music wraps the display's audio, so those must exist first.
struct Game {
  std::optional<ScreenCatalog> catalog;
  std::unique_ptr<SaveStore> store;
  web::WebDisplay display;
  std::unique_ptr<RecordingAudio> music;
  std::unique_ptr<SeededRandom> random;
  MemoryLog log{true};
  std::unique_ptr<ScreenHost> host;
  double dt = 1.0 / 60;
};
// Null until main runs, which is why the exported functions test it. It lives on the heap because
// the frames go on after main has returned.
Game* game = nullptr;

void stop(const std::string& text) {
  emscripten_cancel_main_loop();
  web::page::message(text);
}

// One animation frame: input, game step, drawing, then the time for the next step. A step
// therefore uses the duration measured at the end of the frame before it; the first one uses the
// 1/60 set in Game.
void frame() {
  ScreenHost& host = *game->host;
  PointerInput in;
  game->display.poll(host, in);
  host.runFrame(in, game->dt);
  game->display.present(host);
  game->dt = game->display.pace();
  if (host.running()) return;
  // Commits before the farewell is shown, since no later frame will run to do it.
  game->store->commit();
  game->music->stop();
  if (!host.fatal().empty()) stop("screen data: " + host.fatal());
  else stop("再见！刷新页面即可继续游戏。");
}

}  // namespace

extern "C" {
// For the page and its tests.
// {"rect":[x,y,w,h],"text":..,"digits":..} of the input field at a layout point, "null" when none.
EMSCRIPTEN_KEEPALIVE const char* cy_field_at(int x, int y) {
  // Static, so the pointer stays valid after the return; the next call overwrites the text, and
  // the caller must copy it before that.
  static std::string out;
  const Element* e = game && game->host ? cy::web::WebDisplay::fieldAt(*game->host, x, y) : nullptr;
  if (!e) return "null";
  const Rect& r = e->data().rect;
  out = nlohmann::json{{"rect", {r.x, r.y, r.w, r.h}}, {"text", e->text()}, {"digits", e->data().digitsOnly}}.dump();
  return out.c_str();
}
EMSCRIPTEN_KEEPALIVE int cy_screen() { return game && game->host ? game->host->screenNumber() : -1; }
EMSCRIPTEN_KEEPALIVE int cy_key(const char* name) { return game ? game->store->read(name) : 0; }
EMSCRIPTEN_KEEPALIVE int cy_has_key(const char* name) { return game && game->store->hasKey(name) ? 1 : 0; }
// A double reaches the script as a plain number, where a 64-bit integer would need special
// handling; counts stay exact up to 2^53.
EMSCRIPTEN_KEEPALIVE double cy_frames() { return game ? static_cast<double>(game->display.framesDrawn()) : 0; }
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
EMSCRIPTEN_KEEPALIVE double cy_commits() { return game ? static_cast<double>(game->store->commits()) : 0; }
}

// Each early return comes before the main loop is set, so no frame runs and the message stays. It
// gives 3 for bad screen data and 1 for a save that cannot be read.
int main() {
  game = new Game();
  try {
    game->catalog = ScreenCatalog::load("/data");
  } catch (const ScreenDataError& e) {
    web::page::message(std::string("screen data: ") + e.what());
    return 3;
  }
  web::WebStoreOpen opened = web::openWebStore();
  // Two failures part here: a save that does not parse has no backing and ends the start, while
  // missing storage still brings a backing and the game goes on.
  if (!opened.backing && !opened.storageMissing) {
    // A save that is not ours stays untouched.
    web::page::message("存档无法读取（" + opened.error + "）。");
    return 1;
  }
  if (opened.storageMissing) game->log.line("campus-years: " + opened.error);
  game->store = std::make_unique<SaveStore>(std::move(opened.backing));
  game->music = std::make_unique<RecordingAudio>(&game->display.audio());
  // Microseconds since the page's start mixed with a random number scaled to 32 bits, so the seed
  // does not rest on the clock alone.
  game->random = std::make_unique<SeededRandom>(static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^
                                                static_cast<uint64_t>(emscripten_random() * 4294967296.0));
  game->host = std::make_unique<ScreenHost>(*game->store, *game->music, *game->random, game->log, *game->catalog,
                                            gameRegistry());
  if (std::string fault = game->host->checkScreens(); !fault.empty()) {
    web::page::message("screen data: " + fault);
    return 3;
  }
  game->host->start();
  // The rate 0 ties frame to the browser's animation frames. The last 0 makes this call return, so
  // main ends while the loop keeps running.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
