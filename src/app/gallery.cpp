#include "app/gallery.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace fs = std::filesystem;
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return !tail.empty() && s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isMessage(const Element& e, const GalleryPlan& plan) {
  const ElementData& d = e.data();
  if (d.visible || (d.kind != Kind::Label && d.kind != Kind::Panel)) return false;
  return plan.messageStyles.count(d.style) || endsWith(d.name, plan.messageSuffix);
}

bool within(const Element* e, const Element* root) {
  for (; e; e = e->parent())
    if (e == root) return true;
  return false;
}

struct Rig {
  SaveStore store;
  RecordingAudio music;
  SeededRandom random{1};
  MemoryLog log{false};
  ScreenHost host;
  Rig(const ScreenCatalog& c, const GalleryPlan& plan) : host(store, music, random, log, c, gameRegistry()) {
    for (const auto& [k, v] : plan.player) store.write(k, v);
    store.commit();
  }
};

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

// Every NN_*.png in outDir, sorted.
std::vector<std::string> shotsIn(const std::string& outDir) {
  std::vector<std::string> shots;
  for (auto& f : fs::directory_iterator(outDir)) {
    std::string n = f.path().filename().string();
    if (f.path().extension() == ".png" && n.size() > 3 && std::isdigit(static_cast<unsigned char>(n[0])) &&
        std::isdigit(static_cast<unsigned char>(n[1])) && n[2] == '_')
      shots.push_back(f.path().string());
  }
  std::sort(shots.begin(), shots.end());
  return shots;
}

}  // namespace

int runGallery(const std::string& outDir, const ScreenCatalog& catalog, Display& display, std::ostream& err) {
  const GalleryPlan& plan = galleryPlan();
  std::error_code ec;
  fs::create_directories(outDir, ec);
  int rc = 0;
  for (const auto& data : catalog.all()) {
    std::string base = (fs::path(outDir) / fs::path(data->file).stem()).string();
    Rig rig(catalog, plan);
    rig.host.start();
    if (data->number != rig.host.screenNumber()) rig.host.openNow(data->number);
    rig.host.runFrame({}, 1.0 / 60);
    if (!rig.host.fatal().empty()) {
      err << "gallery: " << data->file << ": " << rig.host.fatal() << "\n";
      rc = 1;
      continue;
    }
    if (!fs::exists(base + ".png") && !shoot(rig, display, base + ".png", err)) rc = 1;
    Ui* ui = rig.host.ui();
    std::vector<std::pair<Element*, bool>> saved;
    for (auto& e : ui->elements()) saved.push_back({e.get(), e->activeSelf()});
    auto restore = [&] {
      for (auto& [e, on] : saved) e->setActive(on);
    };
    Element* panel = nullptr;
    for (const auto& name : plan.panels)
      if (!panel) panel = ui->find(name);
    for (auto& e : ui->elements()) {
      if (!isMessage(*e, plan)) continue;
      for (Element* p = e.get(); p; p = p->parent()) p->show();
      if (panel && !plan.onItsOwn.count(e->data().style)) panel->show();
      for (auto& b : ui->elements())
        if (b->kind() == Kind::Button && !within(b.get(), e.get())) b->hide();
      if (!shoot(rig, display, base + "_" + e->name() + ".png", err)) rc = 1;
      restore();
    }
    // One pressed button where the look matters most.
    if (auto it = plan.pressed.find(data->number); it != plan.pressed.end()) {
      for (auto& e : ui->elements()) {
        if (e->kind() != Kind::Button || !e->visible()) continue;
        if (!it->second.empty() && e->data().style != it->second) continue;
        display.showPressed(e.get());
        if (!shoot(rig, display, base + "_pressed.png", err)) rc = 1;
        display.showPressed(nullptr);
        break;
      }
    }
  }
  std::vector<std::string> shots = shotsIn(outDir);
  std::string error;
  if (shots.empty()) {
    err << "gallery: no shots in " << outDir << "\n";
    rc = 1;
  } else if (!display.saveContactSheet(shots, (fs::path(outDir) / "contact.png").string(), error)) {
    err << "gallery: " << error << "\n";
    rc = 1;
  }
  return rc;
}

}  // namespace cy
