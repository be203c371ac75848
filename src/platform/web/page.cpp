#include "platform/web/page.hpp"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, cy_js_begin, (), { cyPage.begin(); });
EM_JS(void, cy_js_end, (), { cyPage.end(); });
EM_JS(int, cy_js_dirty, (), { return cyPage.takeDirty() ? 1 : 0; });
EM_JS(void, cy_js_box, (int x, int y, int w, int h, int radius, int fill, int outline, int ow, int sy, int blur,
                       int toTop), {
  cyPage.box(x, y, w, h, radius, fill, outline, ow, sy, blur, !!toTop);
});
EM_JS(void, cy_js_picture, (const char* path, int x, int y, int w, int h, int cover, int shade), {
  cyPage.picture(UTF8ToString(path), x, y, w, h, cover, shade);
});
EM_JS(int, cy_js_measure, (const char* s, int size, int bold), {
  return cyPage.measure(UTF8ToString(s), size, !!bold);
});
EM_JS(int, cy_js_line_height, (int size), { return cyPage.lineHeight(size); });
EM_JS(int, cy_js_font_version, (), { return cyPage.fontVersion(); });
EM_JS(void, cy_js_text_begin, (int x, int y, int w, int h), { cyPage.textBegin(x, y, w, h); });
EM_JS(void, cy_js_run, (const char* s, int x, int y, int size, int bold, int outline, int color), {
  cyPage.run(UTF8ToString(s), x, y, size, !!bold, outline, color);
});
EM_JS(void, cy_js_text_end, (), { cyPage.textEnd(); });
EM_JS(void, cy_js_bar, (int x, int y, int w, int h, int color), { cyPage.bar(x, y, w, h, color); });
// Writes kind, x, y into out; the text, if any, as a new UTF-8 string the caller frees.
EM_JS(char*, cy_js_next_event, (int* out), {
  var e = cyPage.nextEvent();
  if (!e) { HEAP32[out >> 2] = 0; return 0; }
  HEAP32[out >> 2] = e[0];
  HEAP32[(out >> 2) + 1] = e[1];
  HEAP32[(out >> 2) + 2] = e[2];
  HEAP32[(out >> 2) + 3] = e[4] ? Math.floor(e[4]) : -1;
  if (!e[3]) return 0;
  var n = lengthBytesUTF8(e[3]) + 1;
  var p = _malloc(n);
  stringToUTF8(e[3], p, n);
  return p;
});
EM_JS(int, cy_js_pending, (), { return cyPage.pendingEvents(); });
EM_JS(void, cy_js_begin_edit, (int x, int y, int w, int h, const char* text, int digits), {
  cyPage.beginEdit(x, y, w, h, UTF8ToString(text), !!digits);
});
EM_JS(void, cy_js_set_edit, (const char* text), { cyPage.setEditValue(UTF8ToString(text)); });
EM_JS(void, cy_js_end_edit, (), { cyPage.endEdit(); });
EM_JS(void, cy_js_music, (const char* url, int play), { cyPage.music(UTF8ToString(url), !!play); });
EM_JS(void, cy_js_volume, (int percent), { cyPage.volume(percent); });
EM_JS(void, cy_js_cue, (const char* sound), { cyPage.cue(UTF8ToString(sound)); });
EM_JS(void, cy_js_buzz, (), { cyPage.buzz(); });
EM_JS(int, cy_js_can_buzz, (), { return cyPage.canBuzz() ? 1 : 0; });
EM_JS(void, cy_js_back_done, (int handled), { cyPage.backDone(!!handled); });
EM_JS(void, cy_js_background, (const char* path), { cyPage.background(UTF8ToString(path)); });
// -1: no storage; 0: nothing stored; else a new UTF-8 string the caller frees.
EM_JS(char*, cy_js_load_save, (), {
  var s = cyPage.loadSave();
  if (s === null) return -1;
  if (s.length === 0) return 0;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(int, cy_js_write_save, (const char* json), { return cyPage.writeSave(UTF8ToString(json)) ? 1 : 0; });
EM_JS(char*, cy_js_save_failure, (), {
  var s = cyPage.saveFailure();
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(void, cy_js_message, (const char* text), { cyPage.message(UTF8ToString(text)); });
EM_JS(void, cy_js_describe, (const char* json), { cyPage.describe(UTF8ToString(json)); });
EM_JS(void, cy_js_download_save, (const char* text, const char* name), {
  cyPage.downloadSave(UTF8ToString(text), UTF8ToString(name));
});
EM_JS(void, cy_js_pick_save, (), { cyPage.pickSave(); });
// -1: not kept; else a new UTF-8 string the caller frees.
EM_JS(char*, cy_js_backup_save, (), {
  var s = cyPage.backupSave();
  if (s === null) return -1;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

namespace cy::web::page {

void begin() { cy_js_begin(); }
void end() { cy_js_end(); }
bool dirty() { return cy_js_dirty() != 0; }

void box(const Rect& r, int radius, Color fill, Color outline, int outlineWidth, int shadowY, int blur,
         bool toScreenTop) {
  cy_js_box(r.x, r.y, r.w, r.h, radius, static_cast<int>(fill), static_cast<int>(outline), outlineWidth,
            shadowY, blur, toScreenTop ? 1 : 0);
}

void picture(const std::string& path, const Rect& r, bool cover, int shade) {
  cy_js_picture(path.c_str(), r.x, r.y, r.w, r.h, cover, shade);
}

int measure(const std::string& s, int size, bool bold) { return cy_js_measure(s.c_str(), size, bold); }
int lineHeight(int size) { return cy_js_line_height(size); }
int fontVersion() { return cy_js_font_version(); }
void textBegin(const Rect& c) { cy_js_text_begin(c.x, c.y, c.w, c.h); }
void run(const std::string& s, int x, int y, int size, bool bold, int outline, Color color) {
  cy_js_run(s.c_str(), x, y, size, bold, outline, static_cast<int>(color));
}
void textEnd() { cy_js_text_end(); }
void bar(const Rect& r, Color color) { cy_js_bar(r.x, r.y, r.w, r.h, static_cast<int>(color)); }

Event nextEvent() {
  int out[4] = {0, 0, 0, -1};
  char* s = cy_js_next_event(out);
  Event e;
  e.kind = static_cast<EventKind>(out[0]);
  e.x = out[1];
  e.y = out[2];
  e.ms = out[3] >= 0 ? out[3] : nowMs();
  if (s) {
    e.text = s;
    std::free(s);
  }
  return e;
}

int pendingEvents() { return cy_js_pending(); }

void beginEdit(const Rect& r, const std::string& text, bool digits) {
  cy_js_begin_edit(r.x, r.y, r.w, r.h, text.c_str(), digits);
}
void setEditValue(const std::string& text) { cy_js_set_edit(text.c_str()); }
void endEdit() { cy_js_end_edit(); }

void music(const std::string& url, bool play) { cy_js_music(url.c_str(), play); }
void volume(int percent) { cy_js_volume(percent); }
void cue(const std::string& sound) { cy_js_cue(sound.c_str()); }
void buzz() { cy_js_buzz(); }
bool canBuzz() { return cy_js_can_buzz() != 0; }
void backDone(bool handled) { cy_js_back_done(handled); }
void background(const std::string& path) { cy_js_background(path.c_str()); }

bool loadSave(std::string& json) {
  char* s = cy_js_load_save();
  // Cleared before the result is examined, so the caller's earlier text does not remain when there
  // is no storage or nothing stored.
  json.clear();
  // The value -1 is a marker, not an address, and must be ruled out before the pointer is read.
  // Null differs from it: storage exists but is empty, which returns true with an empty json.
  if (s == reinterpret_cast<char*>(-1)) return false;
  if (s) {
    json = s;
    std::free(s);
  }
  return true;
}

bool writeSave(const std::string& json) { return cy_js_write_save(json.c_str()) != 0; }

std::string saveFailure() {
  char* s = cy_js_save_failure();
  // No null test is needed here, unlike in loadSave, because the stub returns a buffer for an
  // empty text too.
  std::string out = s;
  std::free(s);
  return out;
}

void message(const std::string& text) { cy_js_message(text.c_str()); }
void describe(const std::string& json) { cy_js_describe(json.c_str()); }
void downloadSave(const std::string& text, const std::string& name) {
  cy_js_download_save(text.c_str(), name.c_str());
}
void pickSave() { cy_js_pick_save(); }
bool backupSave(std::string& key) {
  char* s = cy_js_backup_save();
  key.clear();
  if (s == reinterpret_cast<char*>(-1)) return false;
  key = s;
  std::free(s);
  return true;
}
double nowMs() { return emscripten_get_now(); }

}  // namespace cy::web::page
