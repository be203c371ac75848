#include "sim/player.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>

#include "platform/headless/headless.hpp"
#include "screens/offer.hpp"
#include "screens/registry.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {

constexpr int32_t kTitle = 0;
constexpr int32_t kEnding = 31;
constexpr int32_t kTransition = 27;
constexpr int32_t kDorm = 4;
constexpr int32_t kBank = 10;

// Buttons no strategy taps: they leave the game or travel back in time.
bool never(int32_t screen, std::string_view name) {
  // StartButton is ruled out on the title alone, where play() taps it itself.
  return name == "QuitButton" || name == "MainMenuButton" || name == "LoadButton" ||
         name == "HuibiaotiButton" || (screen == kTitle && name == "StartButton");
}

// The way home: back buttons, the town map's way to the dorm, and the bed.
bool homeward(std::string_view name) {
  return name == "FanhuiButton" || name == "fanhuiButton" || name == "HuijiaButton" || name == "SleepButton";
}

// What a tap on the button takes of money whatever comes of it, from its row of the place's
// table; 0 for a button without a row. The strategies were tuned while a caption carried the
// price ("游泳 100元"), and these five rows' captions carried none: a player of these plans
// still overlooks their prices, so that every table and every exported game stays as it was.
int32_t priceOf(int32_t screen, std::string_view button) {
  static constexpr std::pair<int32_t, std::string_view> kOverlooked[] = {
      {screen::kCinema, "ZijikanButton"},
      {screen::kCinema, "QinyuButton"},
      {screen::kMall, "PeiButton"},
      {screen::kStartup, "KaigongsiButton"},
      {screen::kNorthCanteen, "ShetuanjucanButton"},
  };
  for (const auto& [s, b] : kOverlooked)
    if (s == screen && b == button) return 0;
  const Place* place = placeOf(screen);
  if (!place) return 0;
  for (const Offer& o : place->offers)
    if (o.button == button) return o.price();
  return 0;
}

// The whole string must be a number: "" and "12a" fail, though the latter still leaves 12 in out.
bool parseInt(const std::string& s, int32_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// "你的存款：1200元" holds 1200.
bool amountIn(std::string_view text, int32_t& out) {
  // Unlike parseInt this ignores text after the number. A failed parse leaves out as it was, so
  // the caller keeps its last known amount.
  const size_t digit = text.find_first_of("-0123456789");
  if (digit == std::string_view::npos) return false;
  auto [p, ec] = std::from_chars(text.data() + digit, text.data() + text.size(), out);
  return ec == std::errc();
}

// "N:Name" splits into N and Name; a key without a screen gives -1.
std::pair<int32_t, std::string_view> screenAndName(std::string_view key) {
  const size_t colon = key.find(':');
  if (colon == std::string_view::npos) return {-1, key};
  int32_t n = -1;
  std::from_chars(key.data(), key.data() + colon, n);
  return {n, key.substr(colon + 1)};
}

int elementIndex(const ScreenData& data, std::string_view name, Kind kind) {
  for (size_t i = 0; i < data.elements.size(); ++i)
    if (data.elements[i].name == name && (kind == Kind::Group || data.elements[i].kind == kind))
      return static_cast<int>(i);
  return -1;
}

// Records the values drawn, for a script that queues them.
class RecordingRandom : public Random {
 public:
  RecordingRandom(Random& inner, std::vector<int32_t>& out) : inner_(inner), out_(out) {}
  int32_t range(int32_t low, int32_t high) override {
    const int32_t v = inner_.range(low, high);
    // A range whose high is not above its low is passed on but not recorded.
    if (high > low) out_.push_back(v);
    return v;
  }

 private:
  Random& inner_;
  std::vector<int32_t>& out_;
};

// Remembers the clip and the playing flag, so game code that asks for them gets back what it set.
class SilentAudio : public AudioPlayer {
 public:
  void setClip(const std::string& clip) override { clip_ = clip; }
  void play() override { playing_ = true; }
  void stop() override { playing_ = false; }
  bool playing() const override { return playing_; }
  const std::string& clip() const override { return clip_; }

 private:
  std::string clip_;
  bool playing_ = false;
};

class SilentLog : public Log {
 public:
  void line(std::string_view) override {}
};

uint64_t splitmix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

// The result depends on s and i alone, so one game can be replayed by its number without playing
// those before it.
uint64_t gameSeed(uint64_t s, uint64_t i) { return splitmix(splitmix(s) ^ (i * 0xd1342543de82ef95ULL)); }

Plan::Plan(const Strategy& st, const ScreenCatalog& catalog) : strategy_(&st) {
  static constexpr const char* kBar[5] = {"Lpower", "Lheart", "Ltech", "Lmeili", "Lmoney"};
  for (const auto& data : catalog.all()) {
    if (data->number < 0) continue;
    if (static_cast<size_t>(data->number) >= screens_.size())
      screens_.resize(static_cast<size_t>(data->number) + 1);
    Screen& s = screens_[static_cast<size_t>(data->number)];
    s.known = true;
    const size_t n = data->elements.size();
    s.weight.assign(n, 0);
    s.homeWeight.assign(n, 0);
    s.wanderWeight.assign(n, 0);
    s.price.assign(n, 0);
    s.meal.assign(n, 0);
    s.when.assign(st.rules.size(), std::vector<double>(n, std::numeric_limits<double>::quiet_NaN()));
    s.shown.assign(st.rules.size(), -1);
    for (size_t r = 0; r < st.rules.size(); ++r) {
      if (st.rules[r].shown.empty()) continue;
      const auto [screen, name] = screenAndName(st.rules[r].shown);
      s.shown[r] = screen == data->number ? elementIndex(*data, name, Kind::Group) : -2;
      if (s.shown[r] == -1) s.shown[r] = -2;
    }
    if (data->number == kBank) s.savings = elementIndex(*data, "Note2Text", Kind::Group);
    const std::string prefix = std::to_string(data->number) + ":";
    for (size_t i = 0; i < n; ++i) {
      const ElementData& e = data->elements[i];
      for (int b = 0; b < 5; ++b)
        if (e.name == kBar[b]) s.bar[static_cast<size_t>(b)] = static_cast<int>(i);
      if (e.kind == Kind::Input) {
        for (const auto& a : st.amounts)
          if (a.field == e.name || a.field == "*") {
            s.fields.emplace_back(static_cast<int>(i), &a);
            break;
          }
      }
      if (e.kind != Kind::Button) continue;
      s.buttons.push_back(static_cast<int>(i));
      if (never(data->number, e.name)) continue;
      auto names = [&](const std::string& key) {
        return key == e.name || (key.size() == prefix.size() + e.name.size() && key.starts_with(prefix) &&
                                 std::string_view(key).substr(prefix.size()) == e.name);
      };
      double w = st.otherWeight;
      for (const auto& [key, value] : st.weights)
        if (names(key)) w = value;
      s.weight[i] = w;
      for (size_t r = 0; r < st.rules.size(); ++r)
        for (const auto& [key, value] : st.rules[r].weights)
          if (names(key)) s.when[r][i] = value;
      s.homeWeight[i] = homeward(e.name) ? 100 : 0;
      s.wanderWeight[i] = 1;
      s.price[i] = priceOf(data->number, e.name);
      auto named = [&](const std::vector<std::string>& list) {
        for (const auto& key : list)
          if (key == e.name || key == prefix + e.name) return true;
        return false;
      };
      s.meal[i] = named(st.meals) ? 1 : named(st.toMeals) ? 2 : 0;
    }
  }
  link(st, catalog);
}

// The avoid lists, once every screen is known: "A" or "N:A" taps, "B" or "M:B" avoided.
void Plan::link(const Strategy& st, const ScreenCatalog& catalog) {
  auto matches = [](const std::string& key, int32_t number, const std::string& name) {
    const size_t colon = key.find(':');
    if (colon == std::string::npos) return key == name;
    return key.compare(0, colon, std::to_string(number)) == 0 &&
           key.compare(colon + 1, std::string::npos, name) == 0;
  };
  for (const auto& [from, to] : st.avoidAfter)
    for (const auto& a : catalog.all())
      for (size_t i = 0; i < a->elements.size(); ++i) {
        if (a->number < 0 || a->elements[i].kind != Kind::Button ||
            !matches(from, a->number, a->elements[i].name))
          continue;
        for (const auto& b : catalog.all())
          for (size_t j = 0; j < b->elements.size(); ++j)
            if (b->number >= 0 && b->elements[j].kind == Kind::Button &&
                matches(to, b->number, b->elements[j].name))
              screens_[static_cast<size_t>(a->number)].avoid.push_back(
                  {static_cast<int>(i), b->number, static_cast<int>(j)});
      }
  auto step = [&](const std::string& key) {
    const auto [number, name] = screenAndName(key);
    for (const auto& d : catalog.all())
      if (d->number == number && number >= 0)
        return Screen::Step{number, elementIndex(*d, name, Kind::Button)};
    return Screen::Step{-1, -1};
  };
  for (size_t r = 0; r < st.again.size() && r < 4; ++r)
    for (const auto& button : st.again[r].buttons) {
      const Screen::Step from = step(button);
      if (from.button < 0) continue;
      Screen::Again a{from.button, static_cast<int>(r), {}, st.again[r].times};
      for (const auto& key : st.again[r].way) a.way.push_back(step(key));
      screens_[static_cast<size_t>(from.screen)].again.push_back(std::move(a));
    }
}

const Plan::Screen& Plan::screen(int32_t number) const {
  // A number outside the table gets none_ instead of an access past the end.
  if (number < 0 || static_cast<size_t>(number) >= screens_.size()) return none_;
  return screens_[static_cast<size_t>(number)];
}

Player::Player(const Plan& plan, ScreenHost& host, SaveStore& store, uint64_t seed)
    : plan_(plan), host_(host), store_(store), rng_(seed) {
  picks_.reserve(64);
}

bool Player::reachable(const Element& e) const {
  // Only the centre is tested, so a message lying over it makes the button unreachable until the
  // message closes.
  const Rect& r = e.data().rect;
  return e.visible() && host_.ui()->hit(r.x + r.w / 2, r.y + r.h / 2) == &e;
}

void Player::tap(Element* e, double dt) {
  if (trace) {
    *trace << frames_ << " s" << host_.screenNumber() << " " << (e ? e->name() : std::string("-"));
    if (hasBar_)
      for (int32_t v : bar_) *trace << " " << v;
    *trace << (wander_ > 0 ? " wander" : "") << "\n";
  }
  // A button is pressed in one frame and released in the next, as a finger does (and a
  // script's click): a message its handler shows stays up until the next tap. A tap beside the
  // buttons presses and releases in one frame, which lasts dt (a script presses in two frames
  // and waits out the rest).
  if (e) {
    host_.runFrame({true, false, e}, kTapStep);
    ++frames_;
  }
  host_.runFrame({!e, true, e}, dt);
  ++frames_;
  if (script) {
    write(e ? "click " + e->name() : std::string("press"));
    // The script's press already takes two frames, so a dt of half a second leaves 30 - 2 = 28 to
    // wait.
    const int rest = static_cast<int>(std::lround(dt * 60)) - 2;
    if (!e && rest > 0) *script << "frame " << rest << "\n";
  }
}

// One frame without input: a look at what a tap or a new screen brought.
void Player::look() {
  host_.runFrame({}, kTapStep);
  ++frames_;
  if (script) write("frame");
}

// A command, after the values its frames drew.
void Player::write(const std::string& command) {
  // The draws go out before the command whose frames used them, so a replay has them queued in
  // time. Clearing the list keeps them from being written twice.
  if (draws && !draws->empty()) {
    *script << "rand";
    for (int32_t v : *draws) *script << " " << v;
    *script << "\n";
    draws->clear();
  }
  *script << command << "\n";
}

// What the store holds when a turn begins, as the script's check that it is still on course.
void Player::writeTurn() {
  *script << "# turn " << store_.read("time") << "\n";
  for (const char* key : {"time", "power", "heart", "tech", "meili", "money", "cunkuan"})
    *script << "expect key " << key << " " << store_.read(key) << "\n";
}

// Takes the next step of a way begun by an `again` button; false when there is none to take.
bool Player::takeAgain(const Plan::Screen& s, int32_t number) {
  if (!againWay_) return false;
  const Plan::Screen::Step& next = (*againWay_)[againStep_];
  if (next.screen != number) {
    againWay_ = nullptr;  // somewhere else: given up
    return false;
  }
  (void)s;
  Element* e = next.button >= 0 ? host_.ui()->elements()[static_cast<size_t>(next.button)].get() : nullptr;
  // The way is kept, so step() goes on as usual, can close the message, and this button is tried
  // again in a later step.
  if (!e || !reachable(*e)) return false;  // a message first
  if (++againStep_ == againWay_->size()) againWay_ = nullptr;
  // With pending_ at -1 step() does not judge this tap, so it neither blocks the button nor counts
  // as a meal.
  pending_ = -1;
  tap(e, kTapStep);
  return true;
}

bool Player::readBar(const Plan::Screen& s) {
  // The first label alone decides whether a screen has a bar; any of the other four that is
  // missing reads as 0.
  if (s.bar[0] < 0) {
    hasBar_ = false;
    return false;
  }
  const auto& els = host_.ui()->elements();
  // Parsed into a copy first, so a bar that is only partly drawn leaves bar_ as it was.
  std::array<int32_t, 5> now{};
  for (size_t b = 0; b < 5; ++b)
    if (s.bar[b] >= 0 && !parseInt(els[static_cast<size_t>(s.bar[b])]->text(), now[b])) {
      hasBar_ = false;  // not drawn yet
      return false;
    }
  const bool changed = !hasBar_ || now != bar_;
  bar_ = now;
  hasBar_ = true;
  return changed;
}

void Player::typeAmounts(const Plan::Screen& s) {
  const auto& els = host_.ui()->elements();
  for (const auto& [index, amount] : s.fields) {
    Element& f = *els[static_cast<size_t>(index)];
    if (!reachable(f)) continue;
    int64_t cash = hasBar_ ? bar_[4] : 0;
    // A negative percent means a new random share from 0 to 100 on each call.
    int percent = amount->percent >= 0 ? amount->percent : static_cast<int>(rng_() % 101);
    // A fixed amount above 0 wins over the share. With 1000 in cash, 200 to keep and 50 percent
    // this gives (1000 - 200) * 50 / 100 = 400; with 100 in cash it gives -50, which becomes 0.
    int64_t v = amount->fixed > 0 ? amount->fixed : (cash - amount->keep) * percent / 100;
    if (v < 0) v = 0;
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view want(buf, static_cast<size_t>(end - buf));
    // Typing is skipped when the field already shows the amount, which also keeps the script free
    // of repeats.
    if (f.text() == want) continue;
    f.clearInput();
    for (char c : want) f.typeChar(std::string_view(&c, 1));
    f.endEdit();
    if (script) write("type " + f.name() + " \"" + std::string(want) + "\"");
  }
}

void Player::step() {
  const int32_t number = host_.screenNumber();
  const Plan::Screen& s = plan_.screen(number);
  const auto& els = host_.ui()->elements();
  const Strategy& st = plan_.strategy();
  bool fresh = false;
  if (host_.ui() != seenUi_ || number != seenNumber_) {
    const Plan::Screen& back = plan_.screen(number);
    if (number == entryScreen_ && tapsHere_ > 1 && hasBar_ && bar_ == entryBar_ && entryButton_ >= 0 &&
        static_cast<size_t>(entryButton_) < back.homeWeight.size() &&
        back.homeWeight[static_cast<size_t>(entryButton_)] <= 0)
      block(number, entryButton_);  // a way back home is never given up
    entryScreen_ = seenNumber_;
    entryButton_ = pending_;
    entryBar_ = pendingBar_;
    seenUi_ = host_.ui();
    seenNumber_ = number;
    tapsHere_ = 0;
    ++screens_;
    pending_ = -1;  // it led somewhere
    opener_ = -1;
    judge_ = false;
    if (number == kTransition) {
      hungry_ = true;  // a new turn
      morningSeen_ = false;
      blockedCount_ = 0;
      entryButton_ = -1;
      ++turn_;
      if (signedAt_ == 0 && store_.read("qianyueyiren") != 0) signedAt_ = turn_;  // for the tally only
      againDone_.fill(0);
      turnBegins_ = true;
    }
    if (script) write("expect screen " + std::to_string(number));
    if (script && turnBegins_ && number == kDorm) {
      writeTurn();
      turnBegins_ = false;
    }
    // A screen just opened fills its stat bar in its first frame. Coming from a screen with a
    // stat bar the player knows the values (going from place to place changes none) and taps
    // at once; else it looks first.
    if (!hasBar_ || s.bar[0] < 0) {
      look();
      return;
    }
    fresh = true;
  }
  const bool changed = fresh ? false : readBar(s);
  if (s.savings >= 0 && !fresh) amountIn(els[static_cast<size_t>(s.savings)]->text(), savings_);
  if (hasBar_ && !morningSeen_) {
    morningSeen_ = true;
    morning_ = bar_[0];
  }
  if (changed) {
    still_ = 0;
  } else if (hasBar_ && ++still_ >= patience) {
    still_ = 0;
    wander_ = patience;
  }
  if (st.learns && pending_ >= 0 && !judge_ && reachable(*els[static_cast<size_t>(pending_)])) {
    // The button is still there after its tap: one more look shows whether it did anything.
    judge_ = true;
    look();
    return;
  }
  if (judge_) {
    // The message of the last tap has been closed: did it change anything?
    judge_ = false;
    const size_t u = static_cast<size_t>(pending_);
    if (hasBar_ && bar_ == pendingBar_) {
      block(number, pending_);
      if (opener_ >= 0) block(number, opener_);
    } else if (u < s.meal.size() && s.meal[u] == 1) {
      hungry_ = false;
    }
    pending_ = -1;
    opener_ = -1;
  }
  if (takeAgain(s, number)) return;
  typeAmounts(s);

  active_ = 0;
  if (hasBar_) {
    const std::array<int32_t, Strategy::kValues> known{bar_[0], bar_[1],  bar_[2], bar_[3],
                                                       bar_[4], morning_, turn_,   savings_};
    for (size_t r = 0; r < st.rules.size() && r < 32; ++r) {
      const Strategy::When& w = st.rules[r];
      bool holds = true;
      for (size_t b = 0; b < known.size(); ++b)
        holds = holds && known[b] >= w.atLeast[b] && known[b] < w.below[b];
      if (holds && s.shown[r] != -1)
        holds = s.shown[r] >= 0 && els[static_cast<size_t>(s.shown[r])]->visible();
      if (holds) active_ |= 1u << r;
    }
  }
  const bool home = hasBar_ && bar_[0] <= st.sleepAt;
  auto blocked = [&](int i) {
    for (size_t k = 0; k < blockedCount_; ++k)
      if (blocked_[k].first == number && blocked_[k].second == i) return true;
    return false;
  };
  auto gather = [&](const std::vector<double>& weights, bool planned) {
    picks_.clear();
    double total = 0;
    for (int i : s.buttons) {
      const size_t u = static_cast<size_t>(i);
      const double w0 = weights[u];
      if (w0 <= 0) continue;
      double w = w0;
      if (planned && hungry_ && s.meal[u]) w *= st.hunger;
      if (planned && hasBar_ && s.price[u] > bar_[4]) continue;  // cannot afford what it says
      if (planned && st.learns && blocked(i)) continue;
      if (!reachable(*els[u])) continue;
      total += w;
      picks_.emplace_back(i, total);
    }
    return total;
  };
  double total = 0;
  if (wander_ > 0) {
    --wander_;
    total = gather(st.wanderHeedsRules ? heededWander(number, s) : s.wanderWeight, false);
  } else {
    if (home) total = gather(s.homeWeight, false);
    if (total <= 0 && (!home || emptyTaps_ >= 1)) total = gather(overlay(number, s), true);
    if (total <= 0 && emptyTaps_ >= 2) total = gather(s.wanderWeight, false);
  }
  double idle = total > 0 ? st.idleWeight : 0;
  const double roll = static_cast<double>(rng_() >> 11) * 0x1p-53 * (total + idle);
  if (total <= 0 || roll >= total) {
    // Nothing to tap: tap the screen (closes a message, turns a page) and let time pass.
    ++emptyTaps_;
    judge_ = pending_ >= 0;
    tap(nullptr, kWaitStep);
    return;
  }
  emptyTaps_ = 0;
  size_t k = 0;
  while (k + 1 < picks_.size() && roll >= picks_[k].second) ++k;
  const size_t chosen = static_cast<size_t>(picks_[k].first);
  opener_ = pending_ >= 0 && hasBar_ && bar_ == pendingBar_ ? pending_ : -1;  // it opened this one
  pending_ = picks_[k].first;
  pendingBar_ = bar_;
  ++tapsHere_;
  for (const auto& a : s.avoid)
    if (a.button == pending_) block(a.screen, a.other);
  for (const auto& a : s.again)
    if (a.button == pending_ && againDone_[static_cast<size_t>(a.rule)] < a.times && !a.way.empty()) {
      ++againDone_[static_cast<size_t>(a.rule)];
      againWay_ = &a.way;
      againStep_ = 0;
    }
  tap(els[chosen].get(), kTapStep);
}

// The table's weights on this screen with the rules that hold laid over them, kept while the
// same rules hold.
const std::vector<double>& Player::overlay(int32_t number, const Plan::Screen& s) {
  if (active_ == 0) return s.weight;
  const size_t n = static_cast<size_t>(number);
  if (n >= overlays_.size()) overlays_.resize(n + 1);
  Overlay& o = overlays_[n];
  // One result is kept per screen, so a different set of active rules rebuilds it.
  if (o.valid && o.mask == active_) return o.weight;
  const Strategy& st = plan_.strategy();
  o.weight = s.weight;
  for (int i : s.buttons) {
    const size_t u = static_cast<size_t>(i);
    double& w = o.weight[u];
    if (w <= 0 && s.homeWeight[u] <= 0 && s.wanderWeight[u] <= 0) continue;  // never tapped
    // Goes through the set bits from the lowest up, so later rules build on earlier ones. A weight
    // of 4 under a rule with others 0.5 becomes 2; a later rule that names the button with 10
    // makes it 10.
    for (uint32_t a = active_; a; a &= a - 1) {
      const size_t rule = static_cast<size_t>(std::countr_zero(a));
      const double r = s.when[rule][u];
      w = std::isnan(r) ? w * st.rules[rule].others : r;
    }
  }
  o.mask = active_;
  o.valid = true;
  return o.weight;
}

// Any allowed button alike, but for those a rule that holds weighs 0.
const std::vector<double>& Player::heededWander(int32_t number, const Plan::Screen& s) {
  // Works on a copy, so the plan's own table stays as it is. NaN does not equal 0, so buttons a
  // rule leaves unnamed keep their weight.
  wanderHeeded_ = s.wanderWeight;
  for (uint32_t a = active_; a; a &= a - 1) {
    const size_t rule = static_cast<size_t>(std::countr_zero(a));
    for (int i : s.buttons)
      if (s.when[rule][static_cast<size_t>(i)] == 0) wanderHeeded_[static_cast<size_t>(i)] = 0;
  }
  (void)number;
  return wanderHeeded_;
}

void Player::block(int32_t screen, int element) {
  // Once the list is full further blocks are dropped; a new turn empties it.
  if (blockedCount_ < blocked_.size()) blocked_[blockedCount_++] = {screen, element};
}

std::string Player::describe(const char* why) const {
  std::ostringstream out;
  out << why << " on screen " << host_.screenNumber() << " after " << frames_ << " frames; visible:";
  if (Ui* ui = host_.ui())
    for (auto& e : ui->elements())
      if (e->visible() && e->kind() != Kind::Group) {
        out << " " << e->name();
        if (e->kind() == Kind::Button || e->kind() == Kind::Input)
          out << (reachable(*e) ? "[reachable]" : "[covered]");
      }
  if (!host_.fatal().empty()) out << "; fatal: " << host_.fatal();
  return out.str();
}

// A result has either ended set or a reason in stuck. The budget is checked between steps, so the
// last step may run a few frames past it.
GameResult Player::play(uint64_t frameBudget) {
  GameResult r;
  while (frames_ < frameBudget) {
    if (!host_.running()) {
      r.stuck = describe("the game stopped");
      break;
    }
    const int32_t number = host_.screenNumber();
    Ui* ui = host_.ui();
    if (number == kTitle) {
      Element* start = ui->find("StartButton");
      // The title is expected once, at the start; seeing it again means the game went back without
      // reaching an ending.
      if (started_ || !start || !reachable(*start)) {
        r.stuck = describe(started_ ? "back on the title before the ending" : "no new game");
        break;
      }
      started_ = true;
      tap(start, kTapStep);
      continue;
    }
    if (number == kEnding) {
      Element* text = ui->find("Jieju1Text");
      Element* next = ui->find("NextButton");
      if (!text || !next || !reachable(*next)) {
        r.stuck = describe("no next page");
        break;
      }
      // The career text and the store are read before the first tap on next, which turns the page.
      r.career = text->text();
      r.money = store_.read("money");
      r.cunkuan = store_.read("cunkuan");
      r.tech = store_.read("tech");
      r.meili = store_.read("meili");
      r.loveFengxiao = store_.read("love_fengxiao");
      r.loveXueling = store_.read("love_xueling");
      r.loveQinyi = store_.read("love_qinyi");
      r.rivalFengxiao = store_.read("qinyu_love_fengxiao");
      r.rivalXueling = store_.read("qinyu_love_xueling");
      r.rivalQinyi = store_.read("qinyu_love_qinyi");
      r.zhuzi = store_.read("zhuzi");
      r.signed_ = store_.read("qianyueyiren") != 0;
      r.signedAt = signedAt_;
      r.company = store_.read("kaigongsi") != 0;
      // A tie counts for the rival, as the test is strict. With several behind, x is checked
      // before f, so both behind gives "Xueling's line"; "Qinyi only" needs q alone to be behind.
      // coverage() matches these labels.
      const bool f = r.loveFengxiao > r.rivalFengxiao, x = r.loveXueling > r.rivalXueling,
                 q = r.loveQinyi > r.rivalQinyi;
      r.rival = f && x && q ? "closing line" : !x ? "Xueling's line" : !f ? "Fengxiao's line" : "Qinyi only";
      if (script) *script << "expect text Jieju1Text \"" << r.career << "\"\n";
      // The love page, then the rival's page or the closing line.
      for (std::string* page : {&r.love, &r.rivalPage}) {
        tap(next, kTapStep);
        // Null once the tap has left the ending screen; the loop then breaks before it touches
        // next, which belonged to that screen.
        Element* shown = host_.screenNumber() == kEnding ? host_.ui()->find("Jieju1Text") : nullptr;
        if (shown) *page = shown->text();
        if (script && shown) *script << "expect text Jieju1Text \"" << *page << "\"\n";
        if (!shown || !reachable(*next)) break;
      }
      r.ended = true;
      break;
    }
    step();
  }
  if (!r.ended && r.stuck.empty()) r.stuck = describe("frame budget spent");
  r.frames = frames_;
  r.screens = screens_;
  return r;
}

GameResult playGame(const Plan& plan, const ScreenCatalog& catalog, SaveStore& store, uint64_t seed,
                    uint64_t frameBudget, std::ostream* trace, std::ostream* script) {
  SilentAudio music;
  SeededRandom seeded(seed);
  std::vector<int32_t> draws;
  RecordingRandom recording(seeded, draws);
  // Draws are recorded only for a script, since otherwise nothing would empty the list.
  Random& random = script ? static_cast<Random&>(recording) : seeded;
  SilentLog log;
  // The host is handed the audio, random source and log declared above it, so they are destroyed
  // after it.
  ScreenHost host(store, music, random, log, catalog, gameRegistry());
  if (script) *script << "expect screen 0\n";
  host.start();
  // The player's seed is derived from the game's but differs from it, so its choices do not follow
  // the same sequence as the game's draws, and one seed still repeats both.
  Player player(plan, host, store, splitmix(seed ^ 0x706c61796572ULL));
  player.trace = trace;
  player.script = script;
  player.draws = script ? &draws : nullptr;
  return player.play(frameBudget);
}

}  // namespace cy
