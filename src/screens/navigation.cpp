#include "screens/navigation.hpp"

#include <string>
#include <vector>

#include "screens/roster.hpp"
#include "screens/title/title.hpp"
#include "state/player_state.hpp"

namespace cy {
namespace {

// Opens a fixed screen when its button is clicked.
class OpenScreen : public Behaviour {
 public:
  OpenScreen(Context& cx, int32_t target) : cx_(cx), target_(target) {}
  void opened() override {
    cx_.element->onClick([this] { cx_.frame.openScreen(target_); });
  }

 private:
  Context& cx_;
  int32_t target_;
};

// The settings screen's way back: the screen stored under "scenenum".
class swshezhi : public Behaviour {
 public:
  explicit swshezhi(Context& cx) : cx_(cx) {}
  void opened() override {
    cx_.element->onClick([this] {
      scenenum = cx_.store.read("scenenum");
      openStoredScreen(cx_, scenenum);
    });
  }
  int32_t scenenum = 0;

 private:
  Context& cx_;
};

// Back to the world screen the player came from: the number stored before this screen
// recorded its own, or the dorm when that is this screen itself (after Continue, say).
class swback : public Behaviour {
 public:
  explicit swback(Context& cx) : cx_(cx) {}
  void created() override {
    from_ = cx_.store.read("scenenum");
    if (from_ == cx_.screenNumber || !cx_.frame.screenExists(from_)) from_ = screen::kDorm;
  }
  void opened() override {
    cx_.element->onClick([this] { cx_.frame.openScreen(from_); });
  }

 private:
  Context& cx_;
  int32_t from_ = screen::kDorm;
};

// The choice screen: records its number when it opens, and says beside its confirm when
// confirming would overwrite a game in progress.
class choosemain : public Behaviour {
 public:
  explicit choosemain(Context& cx) : cx_(cx), warning_(cx.ui.text("FugaiText")) {}
  void opened() override {
    warning_.setText(overwriteWarning(cx_.store));
    warning_.setActive(!warning_.text().empty());
    recordScreen(cx_.store, screen::kChoice);
  }

 private:
  Context& cx_;
  Element& warning_;
};

// Only marks an element.
class YiMeng : public Behaviour {
 public:
  explicit YiMeng(Context&) {}
};

// Navigation components with a fixed target: the name the screen data gives a button, and the
// screen it opens. The only place these names and targets are written.
struct Link {
  std::string name;
  int32_t target;
};
std::vector<Link> links() {
  std::vector<Link> out{{"SW3_4", screen::kDorm}, {"SceneSwtich", screen::kCrawl}, {"UIManager", screen::kDialog}};
  for (int32_t n = 4; n <= 30; ++n) out.push_back({"sw" + std::to_string(n), n});
  return out;
}

}  // namespace

void openStoredScreen(Context& cx, int32_t number) {
  if (cx.frame.screenExists(number)) {
    cx.frame.openScreen(number);
    return;
  }
  cx.frame.notice(cx.ui.text("SunhuaiText").text());
  cx.frame.openScreen(screen::kDorm);
}

void registerLink(Registry& r, const std::string& name, int32_t target) {
  if (r.navigation.count(name)) return;
  r.navigation[name] = [target](Context& cx) { return std::make_unique<OpenScreen>(cx, target); };
  r.opens[name] = target;
}

void registerNavigation(Registry& r) {
  for (const Link& l : links()) registerLink(r, l.name, l.target);
  r.navigation["swshezhi"] = make<swshezhi>();
  r.navigation["swback"] = make<swback>();
  r.components["YiMeng"] = make<YiMeng>();
  r.classes["choosemain"] = make<choosemain>();
}

}  // namespace cy
