#include "platform/host.hpp"

#include <algorithm>
#include <utility>

#include "platform/look/cover.hpp"

namespace cy {
namespace {
constexpr double kEpsilon = 1e-9;
constexpr double kNoticeSeconds = 4;
constexpr double kHintSeconds = 6;  // a hint is read while the screen is looked at
constexpr const char* kSaveFailed = "存档失败：进度暂未保存，游戏会自动重试。";
// With the backing's reason: "存档失败（存储空间已满），游戏会自动重试。"
std::string saveFailedText(const std::string& reason) {
  return reason.empty() ? kSaveFailed : "存档失败（" + reason + "），游戏会自动重试。";
}
constexpr const char* kSaveWorks = "存档已恢复正常。";
constexpr const char* kSaveLost = "存档文件已被移走或替换，本次进度不再保存。";
constexpr double kTransferSeconds = 8;  // long enough to read a path
constexpr const char* kNoTransfer = "这里不能导出或导入存档。";
}  // namespace

struct ScreenHost::Bundle {
  int32_t number = 0;
  const ScreenData* data = nullptr;
  std::unique_ptr<Ui> ui;
  std::unique_ptr<BundleFrame> frame;
  std::vector<std::unique_ptr<Context>> contexts;
  std::vector<const BehaviourFactory*> factories;  // one per context
  std::vector<std::unique_ptr<Behaviour>> behaviours;
  struct Timer {
    double due;
    std::function<void()> call;    // a delayed call
    std::function<double()> step;  // or a routine's next step
  };
  std::vector<Timer> timers;
  std::vector<std::function<void()>> afterClicks;
};

class ScreenHost::BundleFrame : public Frame {
 public:
  BundleFrame(ScreenHost& host, Bundle& b) : host_(host), b_(b) {}
  void openScreen(int32_t number) override {
    host_.pending_ = number;
    host_.hasPending_ = true;
  }
  bool screenExists(int32_t number) const override { return host_.catalog_.find(number) != nullptr; }
  void quit() override { host_.quit_ = true; }
  void keepAlive() override { keep_ = true; }
  double deltaTime() const override { return host_.dt_; }
  bool pointerPressed() const override { return host_.pressed_; }
  bool pointerReleased() const override { return host_.released_; }
  const Element* pressedOn() const override { return host_.pressed_ ? host_.pressTarget_ : nullptr; }
  void invokeLater(double seconds, std::function<void()> fn) override {
    b_.timers.push_back({host_.now_ + seconds, std::move(fn), nullptr});
  }
  void eachFrameAfterClicks(std::function<void()> fn) override { b_.afterClicks.push_back(std::move(fn)); }
  void startRoutine(std::function<double()> step) override {
    double wait = step();
    if (wait >= 0) b_.timers.push_back({host_.now_ + wait, nullptr, std::move(step)});
  }
  void notice(const std::string& text) override {
    host_.notice_.show(text, kNoticeSeconds);
    cue(Cue::Message);
  }
  bool hint(const std::string& text) override {
    if (host_.notice_.shown()) return false;
    host_.notice_.show(text, kHintSeconds);
    cue(Cue::Message);
    return true;
  }
  void cue(Cue c) override { host_.cue_ = std::max(host_.cue_, c); }
  void exportSave() override {
    host_.notice_.show(host_.transfer_ ? host_.transfer_->exportSave(host_.store_) : kNoTransfer,
                       kTransferSeconds);
    cue(Cue::Message);
  }
  void importSave() override {
    std::string said;
    bool taken = false;
    if (host_.transfer_)
      taken = host_.transfer_->importSave(host_.store_, said);
    else
      said = kNoTransfer;
    host_.imported(taken, said);
  }
  bool keep_ = false;

 private:
  ScreenHost& host_;
  Bundle& b_;
};

ScreenHost::ScreenHost(SaveStore& store, AudioPlayer& music, Random& random, Log& log,
                       const ScreenCatalog& catalog, const Registry& registry)
    : store_(store), music_(music), random_(random), log_(log), catalog_(catalog), registry_(registry) {}

ScreenHost::~ScreenHost() = default;

// The first fault stays: later guarded work is skipped. Only ScreenDataError is caught, and f may
// have stopped halfway.
template <class F>
void ScreenHost::guarded(F&& f) {
  if (!fatal_.empty()) return;
  try {
    f();
  } catch (const ScreenDataError& e) {
    fatal_ = e.what();
  }
}

// A screen's elements, contexts and the factories of its behaviours are made once and kept
// for the next opening of the same screen; its behaviours are always made afresh.
std::unique_ptr<ScreenHost::Bundle> ScreenHost::build(int32_t number) {
  const ScreenData* data = catalog_.find(number);
  if (!data) {
    fatal_ = "screen " + std::to_string(number) + " does not exist";
    return nullptr;
  }
  std::unique_ptr<Bundle> b;
  if (auto it = pool_.find(number); it != pool_.end()) {
    b = std::move(it->second);
    pool_.erase(it);
  } else {
    b = std::make_unique<Bundle>();
    b->number = number;
    b->data = data;
    b->ui = std::make_unique<Ui>(*data);
    b->frame = std::make_unique<BundleFrame>(*this, *b);
    auto add = [&](const BehaviourFactory& f, Element* el, const ComponentData* comp) {
      b->contexts.push_back(std::make_unique<Context>(
          Context{store_, *b->ui, *b->frame, music_, random_, log_, clock_, *data, el, comp, number}));
      b->factories.push_back(&f);
    };
    auto cls = registry_.classes.find(data->className);
    if (cls == registry_.classes.end())
      throw ScreenDataError(data->file + ": class: unknown screen class \"" + data->className + "\"");
    add(cls->second, nullptr, nullptr);
    for (auto& el : b->ui->elements()) {
      const ElementData& ed = el->data();
      for (auto& comp : ed.components) {
        auto it = registry_.components.find(comp.type);
        if (it == registry_.components.end())
          throw ScreenDataError(data->file + ": " + ed.name + ".components: unknown type \"" + comp.type +
                                "\"");
        add(it->second, el.get(), &comp);
      }
      if (!ed.nav.empty()) {
        auto it = registry_.navigation.find(ed.nav);
        if (it == registry_.navigation.end())
          throw ScreenDataError(data->file + ": " + ed.name + ".nav: unknown navigation component \"" +
                                ed.nav + "\"");
        add(it->second, el.get(), nullptr);
      }
    }
  }
  b->behaviours.reserve(b->factories.size());
  for (size_t i = 0; i < b->factories.size(); ++i)
    b->behaviours.push_back((*b->factories[i])(*b->contexts[i]));
  return b;
}

// Takes null, so callers may pass an empty slot. Pending timers and callbacks are dropped
// uncalled, since they may refer to the behaviours just destroyed.
void ScreenHost::recycle(std::unique_ptr<Bundle> b) {
  if (!b) return;
  b->behaviours.clear();
  b->timers.clear();
  b->afterClicks.clear();
  b->frame->keep_ = false;
  b->ui->reset();
  int32_t n = b->number;
  pool_[n] = std::move(b);
}

void ScreenHost::switchTo(int32_t number) {
  guarded([&] {
    pressTarget_ = nullptr;
    if (current_ && current_->frame->keep_) {
      recycle(std::move(kept_));  // a newer kept object replaces an older one
      kept_ = std::move(current_);
      // A kept bundle loses its waiting timers, but its behaviours go on receiving update() and
      // lateUpdate(), and timers they start later do run.
      kept_->timers.clear();
    }
    recycle(std::move(current_));
    // A screen that brings its own kept object retires the one from before, so one object
    // drives what it is kept for.
    if (registry_.retiresKept.count(number)) recycle(std::move(kept_));
    // The old screen is already recycled, so reopening the same number reuses its elements. If the
    // build fails, no screen is open.
    auto next = build(number);
    if (!next) return;
    current_ = std::move(next);
    // Separate passes, so each behaviour has had created() before the first activated(), and
    // likewise for opened().
    for (auto& bh : current_->behaviours) bh->created();
    for (auto& bh : current_->behaviours) bh->activated();
    for (auto& bh : current_->behaviours) bh->opened();
  });
}

std::string ScreenHost::checkScreens() {
  guarded([&] { check(catalog_, registry_); });
  if (!fatal_.empty()) return fatal_;
  // Nothing covers what the player must read: as each screen opens, and a stat value ever.
  for (auto& screen : catalog_.all()) {
    std::string covered = look::covering(*screen, look::shownAtOpening(*screen));
    if (covered.empty()) covered = look::coveringStats(*screen);
    if (!covered.empty()) return fatal_ = screen->file + ": " + covered;
  }
  for (auto& screen : catalog_.all()) {
    if (pool_.count(screen->number) || (current_ && current_->number == screen->number)) continue;
    guarded([&] { recycle(build(screen->number)); });
    if (!fatal_.empty()) return fatal_;
  }
  if (registry_.checkBuilt) guarded([&] { registry_.checkBuilt(catalog_); });
  return fatal_;
}

void ScreenHost::check(const ScreenCatalog& catalog, const Registry& registry) {
  for (const auto& s : catalog.all()) {
    if (!registry.classes.count(s->className))
      throw ScreenDataError(s->file + ": class: unknown screen class \"" + s->className + "\"");
    for (const auto& e : s->elements) {
      for (const auto& c : e.components)
        if (!registry.components.count(c.type))
          throw ScreenDataError(s->file + ": " + e.name + ".components: unknown type \"" + c.type + "\"");
      if (e.nav.empty()) continue;
      if (!registry.navigation.count(e.nav))
        throw ScreenDataError(s->file + ": " + e.name + ".nav: unknown navigation component \"" + e.nav +
                              "\"");
      if (auto it = registry.opens.find(e.nav); it != registry.opens.end() && !catalog.find(it->second))
        throw ScreenDataError(s->file + ": " + e.name + ".nav: " + e.nav + " opens screen " +
                              std::to_string(it->second) + ", which does not exist");
    }
  }
  if (!catalog.find(registry.first))
    throw ScreenDataError("screens/: no first screen (number " + std::to_string(registry.first) + ")");
}

void ScreenHost::start() {
  guarded([&] { check(catalog_, registry_); });
  if (fatal_.empty()) switchTo(registry_.first);
}

void ScreenHost::startFirst() { switchTo(registry_.first); }

void ScreenHost::openNow(int32_t number) {
  switchTo(number);
  commitStore();
}

// The player learns at once when progress stops reaching the save, and again when it does.
// The store keeps the unsaved values and tries them again at every commit.
void ScreenHost::commitStore() {
  store_.commit();
  bool failing = store_.failing();
  if (failing) {
    std::string said = store_.lost() ? std::string(kSaveLost) : saveFailedText(store_.reasonForPlayer());
    bool aboutSaving = notice_.text() == kSaveLost || notice_.text().rfind("存档失败", 0) == 0;
    // Shown when the failure begins, when no notice is up, or when the reason in a saving notice
    // has changed. An unrelated notice is left to run out first.
    if (!saveFailing_ || !notice_.shown() || (aboutSaving && notice_.text() != said)) notice_.show(said, -1);
  }
  if (!failing && saveFailing_) notice_.show(kSaveWorks, kNoticeSeconds);
  saveFailing_ = failing;
}

void ScreenHost::runTimers(Bundle& b) {
  // Timers added while running wait for a later frame.
  size_t n = b.timers.size();
  // Erasing moves the next timer into slot i, so i advances only past timers not yet due, and n
  // shrinks with each one fired. With due, later, due: the first fires (n = 2), i passes the
  // second, the third fires (n = 1) and the loop ends.
  for (size_t i = 0; i < n && i < b.timers.size();) {
    if (b.timers[i].due > now_ + kEpsilon) {
      ++i;
      continue;
    }
    // Taken out before it is called, because the call may add timers and so move the vector's
    // storage.
    auto t = std::move(b.timers[i]);
    b.timers.erase(b.timers.begin() + static_cast<long>(i));
    --n;
    if (t.call) {
      t.call();
    } else {
      double wait = t.step();
      // Counted from now_, not from the old due time, so a late step delays those after it.
      if (wait >= 0) b.timers.push_back({now_ + wait, nullptr, std::move(t.step)});
    }
  }
}

void ScreenHost::runFrame(const PointerInput& in, double dt) {
  if (!running() || !current_) return;
  now_ += dt;
  dt_ = dt;
  pressed_ = in.down;
  released_ = in.up;
  guarded([&] {
    if (in.down) pressTarget_ = in.over;
    if (kept_)
      for (auto& bh : kept_->behaviours) bh->update();
    for (auto& bh : current_->behaviours) bh->update();
    if (in.up) {
      Element* target = pressTarget_;
      pressTarget_ = nullptr;
      if (target && target == in.over && target->kind() == Kind::Button && target->visible()) {
        cue_ = std::max(cue_, Cue::Tap);
        target->click();
      }
    }
    for (auto& fn : current_->afterClicks) fn();
    if (kept_)
      for (auto& bh : kept_->behaviours) bh->lateUpdate();
    for (auto& bh : current_->behaviours) bh->lateUpdate();
    if (kept_) runTimers(*kept_);
    runTimers(*current_);
  });
  if (hasPending_ && running()) {
    hasPending_ = false;
    switchTo(pending_);
  }
  hasPending_ = false;
  if (cue_ != Cue::None) music_.cue(std::exchange(cue_, Cue::None));
  notice_.advance(dt);
  commitStore();
}

void ScreenHost::imported(bool taken, const std::string& said) {
  if (!said.empty()) {
    notice_.show(said, kTransferSeconds);
    cue_ = std::max(cue_, taken ? Cue::Message : Cue::Refusal);
  }
  if (!taken) return;
  saveFailing_ = false;  // a store taken in starts afresh
  pending_ = registry_.first;
  hasPending_ = true;
}

Ui* ScreenHost::ui() const { return current_ ? current_->ui.get() : nullptr; }
int32_t ScreenHost::screenNumber() const { return current_ ? current_->number : -1; }

bool ScreenHost::timersPending() const {
  return (current_ && !current_->timers.empty()) || (kept_ && !kept_->timers.empty());
}

}  // namespace cy
