#include "app/gallery.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/script.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace fs = std::filesystem;
namespace {

constexpr int kDepth = 3;          // clicks or taps from the opening
constexpr int kQuiet = 150;        // frames without a visible change that end a wait (2.5 s)
constexpr int kLongest = 60 * 40;  // the longest wait (40 s)
constexpr int kEase = 30;          // frames a settled state is given before its picture
// Ways of drawing: lowest, highest, next to lowest, ten spread between (every draw of a play
// alike), then ten that mix those spreads from one draw to the next.
constexpr int kVariants = 23;

bool endsWith(const std::string& s, const std::string& tail) {
  return !tail.empty() && s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isMessage(const Element& e, const GalleryPlan& plan) {
  const ElementData& d = e.data();
  if (d.visible || (d.kind != Kind::Label && d.kind != Kind::Panel)) return false;
  return plan.messageStyles.count(d.style) || endsWith(d.name, plan.messageSuffix);
}

// Draws one way for every draw of a play, and remembers what it drew so a script can queue it.
class ChosenRandom : public Random {
 public:
  explicit ChosenRandom(int variant) : variant_(variant) {}
  int32_t range(int32_t low, int32_t high) override {
    if (high <= low) return low;  // as the scripts' source: a single value is no draw
    const int64_t span = static_cast<int64_t>(high) - low;
    const int64_t i = static_cast<int64_t>(drawn.size());
    const int64_t spread = variant_ < 13 ? variant_ - 3 : ((variant_ - 13) * 7 + i * 3) % 10;
    int64_t v = variant_ == 0   ? 0
                : variant_ == 1 ? span - 1
                : variant_ == 2 ? 1
                                : span * (2 * spread + 1) / 20;
    drawn.push_back(low + std::clamp<int64_t>(v, 0, span - 1));
    return static_cast<int32_t>(drawn.back());
  }
  std::vector<int64_t> drawn;

 private:
  int variant_;
};

// One step of a play: a click on a button, a tap on nothing (""), or an amount typed into a
// field; then frames without input.
struct Step {
  std::string element;
  int settle = 0;
  std::string typed;
};

// Amounts a play types into a field: a small one and one past what a player holds.
const char* const kAmounts[] = {"100", "90000000"};

// The screen opened, frames without input, then the steps.
struct Play {
  int opening = 0;
  std::vector<Step> steps;
  int& lastWait() { return steps.empty() ? opening : steps.back().settle; }
};

// A state worth a picture: how to reach it and what shows.
struct Shot {
  std::string file;  // NN_name or NN_name_Message...
  int screen = 0;    // the screen shown (the play may lead away from the one it opened)
  int opened = 0;
  std::vector<std::string> messages;
  const GalleryProfile* profile = nullptr;
  std::vector<int64_t> draws;
  Play play;  // its last wait ends on the picture's frame
};

struct Rig {
  SaveStore store;
  RecordingAudio music;
  ChosenRandom random;
  MemoryLog log{false};
  ScreenHost host;
  Rig(const ScreenCatalog& c, const GalleryPlan& plan, const GalleryProfile& p, int variant)
      : random(variant), host(store, music, random, log, c, gameRegistry()) {
    for (const auto& [k, v] : plan.player) store.write(k, v);
    for (const auto& [k, v] : p.keys) store.write(k, v);
    for (const auto& [k, v] : p.sides) store.setSide(k, v);
  }
  void frame(PointerInput in = {}) { host.runFrame(in, 1.0 / 60); }
  bool alive() const { return host.running() && host.ui(); }
  // As a script's click: a frame with the press over the button, one with the release.
  bool step(const Step& s) {
    Element* e = nullptr;
    if (!s.element.empty()) {
      e = host.ui()->find(s.element);
      if (!e || e->kind() != (s.typed.empty() ? Kind::Button : Kind::Input) || !e->visible()) return false;
    }
    if (!s.typed.empty()) {  // as a script's type: no frame
      e->clearInput();
      for (char c : s.typed) e->typeChar(std::string(1, c));
      e->endEdit();
      return alive();
    }
    frame({true, false, e});
    if (!alive()) return false;
    frame({false, true, e});
    return alive();
  }
};

const char* const kNotice = "Notice";

// The messages shown; on a screen told apart by a label's text, also "Label#text".
std::vector<std::string> shownMessages(const ScreenHost& host, const GalleryPlan& plan) {
  std::vector<std::string> names;
  for (auto& e : host.ui()->elements())
    if (e->visible() && isMessage(*e, plan)) names.push_back(e->name());
  if (auto it = plan.pages.find(host.screenNumber()); it != plan.pages.end())
    if (Element* label = host.ui()->find(it->second); label && label->visible())
      names.push_back(label->name() + "#" + label->text());
  if (host.notice().shown()) names.push_back(kNotice);  // the host's own line (a hint, a warning)
  return names;
}

bool isPage(const std::string& shown) { return shown.find('#') != std::string::npos; }

std::string shownKey(const ScreenHost& host) {
  std::string k = std::to_string(host.screenNumber());
  for (auto& e : host.ui()->elements())
    if (e->visible()) k += "," + e->name();
  return k;
}

// What one wait shows: each run of frames with the same screen and messages, up to its last
// frame (as frames since the step) and the draws made by then.
struct Moment {
  int screen;
  std::vector<std::string> messages;
  int last;
  size_t draws;
};

int settle(Rig& rig, const GalleryPlan& plan, std::vector<Moment>* moments) {
  auto sample = [&](int at) {
    if (!moments) return;
    int screen = rig.host.screenNumber();
    std::vector<std::string> shown = shownMessages(rig.host, plan);
    if (!moments->empty() && moments->back().screen == screen && moments->back().messages == shown) {
      moments->back().last = at;
      moments->back().draws = rig.random.drawn.size();
    } else {
      moments->push_back({screen, shown, at, rig.random.drawn.size()});
    }
  };
  sample(0);
  int at = 0, quiet = 0;
  uint64_t seen = Element::revision();
  int screen = rig.host.screenNumber();
  while (at < kLongest && quiet < kQuiet) {
    rig.frame();
    if (!rig.alive()) break;
    ++at;
    if (Element::revision() != seen || rig.host.screenNumber() != screen) {
      seen = Element::revision();
      screen = rig.host.screenNumber();
      quiet = 0;
    } else {
      ++quiet;
    }
    sample(at);
  }
  // A quiet end is shown a moment after it settled (past any easing), not at the wait's end.
  const int settled = quiet >= kQuiet ? std::min(at, at - quiet + kEase) : at;
  if (moments && !moments->empty()) moments->back().last = settled;
  return settled;
}

// Pages are numbered in the order plays first reach them.
std::string fileName(const ScreenCatalog& catalog, int screen, const std::vector<std::string>& messages,
                     std::map<std::string, int>& pages) {
  const ScreenData* d = catalog.find(screen);
  std::string name = d ? fs::path(d->file).stem().string() : std::to_string(screen);
  for (const auto& m : messages) {
    if (!isPage(m)) {
      name += "_" + m;
      continue;
    }
    auto [it, added] = pages.try_emplace(std::to_string(screen) + m, 0);
    if (added) it->second = static_cast<int>(pages.size());
    std::string n = std::to_string(it->second);
    name += "_" + m.substr(0, m.find('#')) + "_" + std::string(n.size() < 2 ? 1 : 0, '0') + n;
  }
  return name;
}

// Plays the steps from the screen's opening; false when one cannot be done or the game stopped.
bool replay(Rig& rig, int screen, const Play& play) {
  rig.host.start();
  rig.frame();
  rig.host.openNow(screen);
  rig.frame();
  bool ok = rig.alive();
  auto wait = [&](int frames) {
    for (int f = 0; f < frames && ok; ++f) rig.frame(), ok = rig.alive();
  };
  if (!play.steps.empty()) wait(play.opening);
  for (size_t i = 0; ok && i < play.steps.size(); ++i) {
    ok = rig.step(play.steps[i]);
    if (i + 1 < play.steps.size()) wait(play.steps[i].settle);
  }
  return ok;
}

// What a player can do next: tap on nothing, click a shown button, type into a shown field.
std::vector<Step> actionsAt(const Ui& ui) {
  std::vector<Step> actions{{}};
  for (auto& e : ui.elements()) {
    if (!e->visible()) continue;
    if (e->kind() == Kind::Button) actions.push_back({e->name(), 0, ""});
    if (e->kind() == Kind::Input)
      for (const char* amount : kAmounts) actions.push_back({e->name(), 0, amount});
  }
  return actions;
}

// Every state one screen reaches from its opening, for one profile and one way of drawing.
// Returns whether any play drew a random value.
bool explore(const ScreenCatalog& catalog, const GalleryPlan& plan, int screen, const GalleryProfile& profile,
             int variant, std::map<std::string, Shot>& shots, std::map<std::string, int>& pages) {
  bool drew = false;
  std::set<std::string> seen;
  std::vector<Play> frontier{{}};
  for (int depth = 0; depth <= kDepth && !frontier.empty(); ++depth) {
    std::vector<Play> next;
    for (auto& path : frontier) {
      Rig rig(catalog, plan, profile, variant);
      if (!replay(rig, screen, path)) continue;
      std::vector<Moment> moments;
      int waited = settle(rig, plan, &moments);
      drew |= !rig.random.drawn.empty();
      auto keep = [&](const Moment& m, const std::string& file) {
        if (shots.count(file)) return;
        Shot s{file,     m.screen,
               screen,   m.messages,
               &profile, {rig.random.drawn.begin(), rig.random.drawn.begin() + static_cast<long>(m.draws)},
               path};
        s.play.lastWait() = m.last;
        shots[file] = std::move(s);
      };
      // The main picture: the screen as the main profile finds it once its opening has settled.
      if (profile.main && path.steps.empty())
        for (auto m = moments.rbegin(); m != moments.rend(); ++m)
          if (m->screen == screen) {
            keep(*m, fileName(catalog, screen, {}, pages));
            break;
          }
      for (Moment m : moments) {
        // The host's line is named only when it shows alone, on the screen being played.
        auto notice = std::find(m.messages.begin(), m.messages.end(), kNotice);
        if (notice != m.messages.end() && (m.messages.size() > 1 || m.screen != screen))
          m.messages.erase(notice);
        if (std::any_of(m.messages.begin(), m.messages.end(), [](auto& n) { return !isPage(n); }) ||
            (!m.messages.empty() && !path.steps.empty()))
          keep(m, fileName(catalog, m.screen, m.messages, pages));
      }
      if (!rig.alive() || rig.host.screenNumber() != screen || depth == kDepth) continue;
      // The same things shown after another step may hide another state (what was asked).
      const std::string how = path.steps.empty() ? "" : path.steps.back().element + path.steps.back().typed;
      if (!seen.insert(shownKey(rig.host) + "|" + how).second) continue;
      for (const Step& a : actionsAt(*rig.host.ui())) {
        Play p = path;
        p.lastWait() = waited;
        p.steps.push_back(a);
        next.push_back(std::move(p));
      }
    }
    frontier = std::move(next);
  }
  return drew;
}

std::string scriptOf(const Shot& s, const GalleryPlan& plan, const std::string& png) {
  std::ostringstream o;
  o << "# " << s.file << ": " << s.profile->name << ", reached as a player reaches it.\n";
  std::vector<std::pair<std::string, int32_t>> keys = plan.player;
  for (const auto& kv : s.profile->keys) {
    auto it = std::find_if(keys.begin(), keys.end(), [&](auto& p) { return p.first == kv.first; });
    if (it == keys.end())
      keys.push_back(kv);
    else
      it->second = kv.second;
  }
  for (const auto& [k, v] : keys) o << "set " << k << " " << v << "\n";
  for (const auto& [k, v] : s.profile->sides) o << "side " << k << " " << v << "\n";
  if (!s.draws.empty()) {
    o << "rand";
    for (int64_t v : s.draws) o << " " << v;
    o << "\n";
  }
  o << "open " << s.opened << "\n";
  if (s.play.opening > 0) o << "frame " << s.play.opening << "\n";
  for (const Step& st : s.play.steps) {
    if (!st.typed.empty())
      o << "type " << st.element << " \"" << st.typed << "\"\n";
    else
      o << (st.element.empty() ? std::string("press") : "click " + st.element) << "\n";
    if (st.settle > 0) o << "frame " << st.settle << "\n";
  }
  o << "expect screen " << s.screen << "\n";
  for (const auto& m : s.messages) {
    if (isPage(m))
      o << "expect text " << m.substr(0, m.find('#')) << " \"" << m.substr(m.find('#') + 1) << "\"\n";
    else if (m != kNotice)
      o << "expect visible " << m << "\n";
  }
  o << "shot " << png << "\n";
  return o.str();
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

// The screen as it opens with its first shown button (of the style) pressed, or with the card
// a long press on its first shown button that has one opens.
bool markedShot(const ScreenCatalog& catalog, const GalleryPlan& plan, int screen, const std::string& style,
                bool card, Display& display, const std::string& file, std::ostream& err) {
  static const GalleryProfile none{"main state", {}, {}, true};
  Rig rig(catalog, plan, none, 0);
  if (!replay(rig, screen, {})) return true;
  for (auto& e : rig.host.ui()->elements()) {
    if (e->kind() != Kind::Button || !e->visible()) continue;
    if (!style.empty() && e->data().style != style) continue;
    if (card && !e->hasDetail()) continue;
    if (card)
      display.showCard(e.get());
    else
      display.showPressed(e.get());
    rig.frame();
    display.present(rig.host);
    std::string error;
    bool ok = display.savePng(file, error);
    display.showPressed(nullptr);
    display.showCard(nullptr);
    if (!ok) err << "gallery: " << error << "\n";
    return ok;
  }
  return true;
}

}  // namespace

int runGallery(const std::string& outDir, const ScreenCatalog& catalog, Display& display, std::ostream& err) {
  const GalleryPlan& plan = galleryPlan();
  std::error_code ec;
  fs::create_directories(fs::path(outDir) / "scripts", ec);
  int rc = 0;

  // Find a way to every state, shortest plays and the first profiles first.
  std::map<std::string, Shot> shots;
  std::map<std::string, int> pages;
  for (const auto& data : catalog.all()) {
    for (const GalleryProfile& p : plan.profiles) {
      if (!p.screens.empty() && !p.screens.count(data->number)) continue;
      if (explore(catalog, plan, data->number, p, 0, shots, pages))
        for (int v = 1; v < kVariants; ++v) explore(catalog, plan, data->number, p, v, shots, pages);
    }
  }

  // Play each as a script, in the window, and take its picture there.
  for (const auto& [file, shot] : shots) {
    std::string script = (fs::path(outDir) / "scripts" / (file + ".play")).string();
    std::string png = (fs::path(outDir) / (file + ".png")).string();
    std::ofstream(script) << scriptOf(shot, plan, png);
    SaveStore store;
    RecordingAudio music;
    SeededRandom random(1);
    MemoryLog log{false};
    ScreenHost host(store, music, random, log, catalog, gameRegistry());
    ScriptTarget target{host, store, random, music, log, &display};
    std::ostringstream out, fail;
    if (runScript(script, target, out, fail) != 0) {
      err << "gallery: " << file << ": " << fail.str();
      rc = 1;
    }
  }

  // What no play reached.
  for (const auto& data : catalog.all()) {
    std::set<std::string> shown;
    for (const auto& [file, shot] : shots)
      if (shot.screen == data->number) shown.insert(shot.messages.begin(), shot.messages.end());
    for (const auto& e : data->elements)
      if (!e.visible && (e.kind == Kind::Label || e.kind == Kind::Panel) &&
          (plan.messageStyles.count(e.style) || endsWith(e.name, plan.messageSuffix)) && !shown.count(e.name))
        err << "gallery: no play reaches " << fs::path(data->file).stem().string() << " " << e.name << "\n";
  }

  for (const auto& [screen, style] : plan.pressed) {
    const ScreenData* d = catalog.find(screen);
    if (!d) continue;
    std::string file = (fs::path(outDir) / (fs::path(d->file).stem().string() + "_pressed.png")).string();
    if (!markedShot(catalog, plan, screen, style, false, display, file, err)) rc = 1;
  }
  for (const auto& data : catalog.all()) {
    std::string file = (fs::path(outDir) / (fs::path(data->file).stem().string() + "_card.png")).string();
    if (!markedShot(catalog, plan, data->number, "", true, display, file, err)) rc = 1;
  }

  // contact.png: every screen as it opens, the sheet to look at first; then every picture, 48
  // to a sheet (contact_01.png, ...), small enough to read.
  std::vector<std::string> pictures = shotsIn(outDir), mains;
  for (const auto& data : catalog.all()) {
    fs::path main = fs::path(outDir) / (fs::path(data->file).stem().string() + ".png");
    if (fs::exists(main)) mains.push_back(main.string());
  }
  std::sort(mains.begin(), mains.end());
  std::vector<std::pair<std::string, std::vector<std::string>>> sheets{{"contact.png", mains}};
  const size_t perSheet = 48;
  for (size_t i = 0; i < pictures.size(); i += perSheet) {
    std::string n = std::to_string(i / perSheet + 1);
    sheets.push_back({"contact_" + std::string(n.size() < 2 ? 1 : 0, '0') + n + ".png",
                      {pictures.begin() + static_cast<long>(i),
                       pictures.begin() + static_cast<long>(std::min(pictures.size(), i + perSheet))}});
  }
  if (pictures.empty()) {
    err << "gallery: no shots in " << outDir << "\n";
    rc = 1;
  }
  for (const auto& [name, list] : sheets) {
    std::string error;
    if (!list.empty() && !display.saveContactSheet(list, (fs::path(outDir) / name).string(), error)) {
      err << "gallery: " << error << "\n";
      rc = 1;
    }
  }
  return rc;
}

}  // namespace cy
