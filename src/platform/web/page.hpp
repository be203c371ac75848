#pragma once
// The calls into the page's script (web/page.js): drawing in layout pixels, measuring text,
// input events,
// the field over the canvas, music, the save.
#include <cstdint>
#include <string>

#include "platform/screen_data.hpp"

namespace cy::web::page {

// 0xRRGGBBAA.
using Color = uint32_t;

void begin();  // a new frame: the background (below) covers the whole canvas
void end();
// The page changed what must be shown (a picture or the font arrived, the page was resized).
bool dirty();

// toScreenTop: the box continues up to the screen's top edge (the stat bar on a tall screen).
void box(const Rect& r, int radius, Color fill, Color outline, int outlineWidth, int shadowY, int blur,
         bool toScreenTop = false);
void picture(const std::string& path, const Rect& r, bool cover, int shade);

// Text, measured and drawn with the canvas's font: a run's letters start at x + outline and
// its line box's top at y + outline. Runs between textBegin and textEnd are clipped to the box.
int measure(const std::string& s, int size, bool bold);
int lineHeight(int size);
// Goes up when the page's font changed (the web font arrived): measurements are stale.
int fontVersion();
void textBegin(const Rect& clip);
void run(const std::string& s, int x, int y, int size, bool bold, int outline, Color color);
void textEnd();
void bar(const Rect& r, Color color);

// Typed: the field's whole text, as the field keeps it. Refused: the page's field refused an
// edit (the game's rule, asked at once) and was set back. Back: the system back gesture;
// answered with backDone. Picked: the file the player chose to import ({"name", "text"}; x is 1
// when it was too large to read, 2 when it could not be read). Selected: the control of the
// accessibility layer the keyboard or a screen reader is on (its name, "" for none).
enum class EventKind {
  None = 0,
  Down = 1,
  Up = 2,
  Move = 3,
  Typed = 4,
  EndEdit = 5,
  Refused = 6,
  Back = 7,
  Picked = 8,
  Selected = 9
};
struct Event {
  EventKind kind = EventKind::None;
  int x = 0, y = 0;
  std::string text;  // Typed: the whole content of the field
  double ms = 0;     // when it happened, on nowMs()'s clock
};
Event nextEvent();
int pendingEvents();

void beginEdit(const Rect& r, const std::string& text, bool digits);
void setEditValue(const std::string& text);
void endEdit();

void music(const std::string& url, bool play);
// The loudness of the music and the cues, 0 to 100.
void volume(int percent);
// A short sound over the music ("gen/sounds/tap", the format the page plays added).
void cue(const std::string& sound);
// A short buzz (navigator.vibrate), where the browser has it.
void buzz();
bool canBuzz();
// The game took the back gesture (or the page is left).
void backDone(bool handled);
// A backdrop (the open screen's background, or a picture over the whole layout), extended past
// the layout to the screen's edges; "" for the sky.
void background(const std::string& path);

// The stored save: "" when there is none; false when the storage cannot be reached.
bool loadSave(std::string& json);
// True only when the storage holds json afterwards.
bool writeSave(const std::string& json);
// Why the last write failed: "elsewhere" (another tab owns the save), "no-storage", "quota",
// "not-kept" (the storage did not keep it), "refused"; "" after a write that landed.
std::string saveFailure();

// The accessibility layer over the canvas: the open screen as page elements, from a JSON text
// (WebDisplay::describe); sent only when it changed.
void describe(const std::string& json);
// The save carried to another device: downloaded as a file of that name; the file picker opened
// (the file chosen comes as a Picked event).
void downloadSave(const std::string& text, const std::string& name);
void pickSave();
// Before an import writes over the stored save: a copy of it under a key of its own ("" when
// nothing was stored); false when it could not be kept.
bool backupSave(std::string& key);

void message(const std::string& text);
double nowMs();

}  // namespace cy::web::page
