/*
 * Photographs the screens of the catalog into a folder and ends with a contact sheet of the shots.
 * Each screen gets its own freshly set up host, is opened and run for a frame, and is then shot
 * plain, once per hidden message element with that message shown, and on two screens with a button
 * pressed. Element states are saved before the message shots and put back after each, so one does
 * not show in the next. A failure is noted in the result, and the work goes on with the next shot
 * or screen.
 */
#include "platform/sdl/gallery.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/sdl/measure.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace fs = std::filesystem;
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Picks labels and panels that start hidden and, by their style or a name ending in "Text", look
// like messages to the player.
bool isMessage(const Element& e) {
  const ElementData& d = e.data();
  if (d.visible || (d.kind != Kind::Label && d.kind != Kind::Panel)) return false;
  return d.style == "msg" || d.style == "notice" || d.style == "noticetext" || d.style == "toast" ||
         endsWith(d.name, "Text");
}

// Walks up the parents; an element counts as within itself.
bool within(const Element* e, const Element* root) {
  for (; e; e = e->parent())
    if (e == root) return true;
  return false;
}

// The host is declared last because members are built in that order and its constructor is handed
// the others. The fixed seed gives each screen the same random sequence.
struct Rig {
  SaveStore store;
  RecordingAudio music;
  SeededRandom random{1};
  MemoryLog log{false};
  ScreenHost host;
  explicit Rig(const ScreenCatalog& c) : host(store, music, random, log, c, gameRegistry()) {
    for (auto [k, v] : {std::pair<const char*, int>{"power", 5}, {"heart", 5}, {"tech", 12}, {"meili", 20},
                        {"money", 5000}, {"music", 0}})
      store.write(k, v);
    store.commit();
  }
};

// Runs a frame before drawing, so the game code has had a turn with the state just set up.
bool shoot(Rig& rig, Display& display, const std::string& file, std::ostream& err) {
  rig.host.runFrame({}, 1.0 / 60);
  display.present(rig.host);
  std::string error;
  if (!display.savePng(file, error)) {
    err << "gallery: " << error << "\n";
    return false;
  }
  return true;
}

bool contactSheet(const std::string& outDir, std::ostream& err) {
  std::vector<fs::path> shots;
  for (auto& f : fs::directory_iterator(outDir)) {
    std::string n = f.path().filename().string();
    // Takes names like "05_x.png". That leaves out contact.png from an earlier run, but older
    // shots in the folder do get onto the sheet.
    if (f.path().extension() == ".png" && n.size() > 3 && std::isdigit(static_cast<unsigned char>(n[0])) &&
        std::isdigit(static_cast<unsigned char>(n[1])) && n[2] == '_')
      shots.push_back(f.path());
  }
  // A directory is listed in no particular order; sorting puts the shots in order of their number.
  std::sort(shots.begin(), shots.end());
  if (shots.empty()) {
    err << "gallery: no shots in " << outDir << "\n";
    return false;
  }
  const int tw = 180, th = 320, label = 34, gap = 12, cols = 8;
  int rows = static_cast<int>((shots.size() + cols - 1) / cols);
  int W = cols * (tw + gap) + gap, H = rows * (th + label + gap) + gap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return false;
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x3B, 0x3F, 0x6B));
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* font = TTF_OpenFontIndex(sdl::findFontFile("").c_str(), 13, 0);
  for (size_t i = 0; i < shots.size(); ++i) {
    int x = gap + static_cast<int>(i % cols) * (tw + gap), y = gap + static_cast<int>(i / cols) * (th + label + gap);
    SDL_Surface* shot = IMG_Load(shots[i].c_str());
    if (shot) {
      SDL_Surface* conv = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(shot);
      SDL_Rect to{x, y, tw, th};
      if (conv) {
        SDL_SoftStretchLinear(conv, nullptr, sheet, &to);
        SDL_FreeSurface(conv);
      }
    }
    if (font) {
      std::string name = shots[i].stem().string();
      // Long names take two lines.
      std::vector<std::string> parts{name};
      int w = 0, h = 0;
      TTF_SizeUTF8(font, name.c_str(), &w, &h);
      if (w > tw && name.size() > 2) {
        size_t cut = name.find('_', name.size() / 2);
        // With no underscore from the middle on, the last one before it is used. The underscore
        // itself starts the second line.
        if (cut == std::string::npos) cut = name.rfind('_');
        if (cut != std::string::npos && cut > 0) parts = {name.substr(0, cut), name.substr(cut)};
      }
      for (size_t p = 0; p < parts.size(); ++p) {
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, parts[p].c_str(), {0xFF, 0xF8, 0xEC, 255});
        if (!t) continue;
        SDL_Rect at{x, y + th + 2 + static_cast<int>(p) * 15, t->w, t->h};
        SDL_Rect src{0, 0, std::min(t->w, tw), t->h};
        SDL_BlitSurface(t, &src, sheet, &at);
        SDL_FreeSurface(t);
      }
    }
  }
  if (font) TTF_CloseFont(font);
  std::string file = (fs::path(outDir) / "contact.png").string();
  int rc = IMG_SavePNG(sheet, file.c_str());
  SDL_FreeSurface(sheet);
  if (rc != 0) err << "gallery: cannot write " << file << ": " << IMG_GetError() << "\n";
  return rc == 0;
}

}  // namespace

int runGallery(const std::string& outDir, const ScreenCatalog& catalog, Display& display, std::ostream& err) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // Null for another kind of display, in which case the pressed-button shots are left out.
  auto* sdlDisplay = dynamic_cast<sdl::SdlDisplay*>(&display);
  int rc = 0;
  for (const auto& data : catalog.all()) {
    std::string base = (fs::path(outDir) / fs::path(data->file).stem()).string();
    Rig rig(catalog);
    rig.host.start();
    // start() has already opened the title, so number 0 needs no further opening.
    if (data->number != 0) rig.host.openNow(data->number);
    rig.host.runFrame({}, 1.0 / 60);
    if (!rig.host.fatal().empty()) {
      err << "gallery: " << data->file << ": " << rig.host.fatal() << "\n";
      rc = 1;
      // Without this the code below would go on with a host that has stopped.
      continue;
    }
    // An existing plain shot is kept, so delete it to have it taken again; the message and pressed
    // shots are written anew.
    if (!fs::exists(base + ".png") && !shoot(rig, display, base + ".png", err)) rc = 1;
    Ui* ui = rig.host.ui();
    std::vector<std::pair<Element*, bool>> saved;
    // Stores each element's own switch, not whether it can be seen, since that is what setActive()
    // puts back.
    for (auto& e : ui->elements()) saved.push_back({e.get(), e->activeSelf()});
    auto restore = [&] {
      for (auto& [e, on] : saved) e->setActive(on);
    };
    Element* panel = ui->find("ShijianPanel");
    if (!panel) panel = ui->find("Shijianpanel");
    for (auto& e : ui->elements()) {
      if (!isMessage(*e)) continue;
      // The parents are shown too, because a shown element inside a hidden one would not appear.
      for (Element* p = e.get(); p; p = p->parent()) p->show();
      bool notice = e->data().style == "notice";
      // Messages other than the "notice" style are shot with this panel open behind them, where
      // the screen has one.
      if (panel && !notice) panel->show();
      // Hides the buttons outside the message and keeps those that belong to it.
      for (auto& b : ui->elements())
        if (b->kind() == Kind::Button && !within(b.get(), e.get())) b->hide();
      if (!shoot(rig, display, base + "_" + e->name() + ".png", err)) rc = 1;
      restore();
    }
    // One pressed button where the look matters most.
    if (sdlDisplay && (data->number == 0 || data->number == 5)) {
      for (auto& e : ui->elements()) {
        // Only the first button that fits is shot, because of the break below; on screen 5 it must
        // have the style "place".
        if (e->kind() != Kind::Button || !e->visible()) continue;
        if (data->number == 5 && e->data().style != "place") continue;
        sdlDisplay->showPressed(e.get());
        if (!shoot(rig, display, base + "_pressed.png", err)) rc = 1;
        // Cleared so that the display, which is shared by all screens, does not keep a pointer
        // into this screen's elements.
        sdlDisplay->showPressed(nullptr);
        break;
      }
    }
  }
  if (!contactSheet(outDir, err)) rc = 1;
  return rc;
}

}  // namespace cy
