#include "screens/location.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/look/cover.hpp"
#include "screens/effect_lines.hpp"
#include "screens/hints.hpp"
#include "screens/navigation.hpp"
#include "screens/price_label.hpp"
#include "screens/registry.hpp"
#include "screens/terms.hpp"
#include "state/wrap.hpp"

namespace cy {

// An empty result means the field has no key.
std::string_view keyOf(Field f) {
  for (const FieldKey& k : fullKeys())
    if (k.field == f) return k.key;
  return {};
}

bool holds(int32_t a, Op op, int32_t b) {
  switch (op) {
    case Op::Lt: return a < b;
    case Op::Le: return a <= b;
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    case Op::Ge: return a >= b;
    case Op::Gt: return a > b;
  }
  return false;
}

// The cost that is known beforehand: payments plus plain losses. A payment of 10 and a change of
// -2 on the same field give 12. Changes that set a value or scale with another field depend on the
// state and are left out, as are those of the outcomes.
int32_t Offer::takes(Field f) const {
  int32_t n = 0;
  for (const Check& c : checks)
    if (c.kind == Check::Pay && c.field == f) n = wrapAdd(n, c.value);
  for (const Change& c : changes)
    if (c.field == f && !c.set && !c.per && c.amount < 0) n = wrapSub(n, c.amount);
  return n;
}

// The pointers lead into checks, so they hold only while the offer lives and its list is not
// altered.
std::vector<const Check*> Offer::gates() const {
  std::vector<const Check*> out;
  for (const Check& c : checks)
    if (c.kind != Check::Pay) out.push_back(&c);
  return out;
}

namespace {
std::vector<const Place*>& listed() {
  static std::vector<const Place*> all;
  return all;
}

// A place that is its table alone: the skeleton runs every row.
class TablePlace : public Behaviour {
 public:
  TablePlace(Context& cx, const Place& place) : loc_(cx, place) {}
  void opened() override { loc_.open(); }
  void update() override { loc_.update(); }

 private:
  Location loc_;
};
}  // namespace

// The places register with the game's registry, which is made once.
const std::vector<const Place*>& allPlaces() {
  gameRegistry();
  return listed();
}
const Place* placeOf(int32_t screen) {
  for (const Place* p : allPlaces())
    if (p->entry.number == screen) return p;
  return nullptr;
}

void registerPlace(Registry& r, const Place& place) {
  const std::string name(place.entry.className);
  if (r.classes.count(name)) throw std::logic_error("two screen classes named " + name);
  r.classes[name] =
      place.screen ? place.screen : [&place](Context& cx) { return std::make_unique<TablePlace>(cx, place); };
  registerLink(r, "sw" + std::to_string(place.entry.number), place.entry.number);
  listed().push_back(&place);
}

Location::Location(Context& c, int32_t number)
    : cx(c),
      number_(number),
      bar_{&c.ui.text("Lpower"), &c.ui.text("Lheart"), &c.ui.text("Ltech"), &c.ui.text("Lmeili"),
           &c.ui.text("Lmoney")} {
  // The captions over the values are the stats' words.
  static constexpr std::string_view kCaptions[5] = {terms::kPower, terms::kHeart, terms::kTech, terms::kMeili,
                                                    terms::kMoney};
  for (int i = 0; i < 5; ++i)
    if (Element* caption = c.ui.find("StatCap" + std::to_string(i + 1))) caption->setText(kCaptions[i]);
  c.frame.eachFrameAfterClicks([this] {
    static const StoreKey k[5] = {StoreKey("power"), StoreKey("heart"), StoreKey("tech"), StoreKey("meili"),
                                  StoreKey("money")};
    const int32_t v[5] = {cx.store.read(k[0]), cx.store.read(k[1]), cx.store.read(k[2]), cx.store.read(k[3]),
                          cx.store.read(k[4])};
    showStats(v);
  });
}

// One list per thread: the simulator plays games in parallel.
std::vector<std::unique_ptr<Location::Layout>>& Location::layouts() {
  thread_local std::vector<std::unique_ptr<Layout>> all;
  return all;
}

// The first opening of a place on a screen data binds every name of its table by name, so a
// missing element or one of the wrong kind stops it there, and notes where each sits. Later
// openings take the elements by position, and a name is compared only when it is used (a
// different screen data at the same address is then found by name).
Location::Layout& Location::layoutOf(const Place& place, const ScreenData& data) {
  auto& layouts = Location::layouts();
  for (auto& l : layouts)
    if (l->place == &place && l->data == &data) return *l;
  auto l = std::make_unique<Layout>();
  l->place = &place;
  l->data = &data;
  layouts.push_back(std::move(l));
  return *layouts.back();
}

std::vector<const Place*> Location::placesBuilt() {
  std::vector<const Place*> out;
  for (auto& l : layouts())
    if (std::find(out.begin(), out.end(), l->place) == out.end()) out.push_back(l->place);
  return out;
}

Location::Location(Context& c, const Place& place) : Location(c, place.entry.number) {
  place_ = &place;
  layout_ = &layoutOf(place, c.ui.data());
  if (!layout_->complete) record(*layout_);
}

void Location::record(Layout& l) {
  const Place& place = *l.place;
  Layout fresh;
  fresh.place = l.place;
  fresh.data = l.data;
  l = std::move(fresh);
  for (size_t i = 0; i < place.pages.size(); ++i)
    l.pages.push_back(bind(l, i == 0 ? withMapButtons(place.pages[0]) : place.pages[i]));
  l.messages = bind(l, place.messages);
  l.opening = bind(l, place.opening);
  bind(l, place.code);
  for (const Offer& o : place.offers) {
    Bound b{bind(l, {o.button}, Want::Button).at, bind(l, o.opening), bind(l, o.hiding),
            static_cast<uint32_t>(l.spans.size()), 0};
    for (const Check& ch : o.checks) l.spans.push_back(bind(l, ch.refusal));
    b.outcomes = static_cast<uint32_t>(l.spans.size());
    for (const Outcome& out : o.outcomes) l.spans.push_back(bind(l, out.shown));
    l.bound.push_back(b);
  }
  // What each message says its action did is what the rows that show it do (a refusal changes
  // nothing).
  std::vector<std::pair<std::string_view, std::vector<Effects>>> shown;
  auto add = [&shown](std::string_view name, Effects given) {
    auto it = std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return s.first == name; });
    if (it == shown.end()) it = shown.insert(shown.end(), {name, {}});
    it->second.push_back(std::move(given));
  };
  for (const Offer& o : place.offers) {
    for (const Check& ch : o.checks)
      for (std::string_view n : ch.refusal) add(n, {});
    for (size_t k = 0; k < o.outcomes.size(); ++k)
      for (std::string_view n : o.outcomes[k].shown) add(n, effectsOf(o, k));
  }
  for (const auto& [name, ways] : shown) checkEffectLine(cx.ui.data(), name, ways);
  checkCovering(place);
  l.complete = true;
}

// A row's message and what it opens with cover no button's words, over the screen as the row
// begins: as it opens less the buttons the row hides, or, for a row whose button is not up at
// the opening (a guest on the invitation card, the agency's signed page), less every page too
// (the step that brought its button up took them away).
void Location::checkCovering(const Place& place) {
  const ScreenData& data = cx.ui.data();
  look::Shown opening;
  for (const ElementData& e : data.elements) opening.push_back(e.visible);
  const look::Shown up = look::showing(data, opening);
  auto set = [&data](look::Shown& s, const Names& names, bool on) {
    for (std::string_view n : names)
      if (int i = data.indexOf(n); i >= 0) s[static_cast<size_t>(i)] = on;
  };
  std::vector<Names> pages = place.pages;  // as bound: the map's first page with its places' buttons
  if (!pages.empty()) pages[0] = withMapButtons(pages[0]);
  for (const Offer& o : place.offers) {
    look::Shown before = opening;
    if (const int b = data.indexOf(o.button); b < 0 || !up[static_cast<size_t>(b)])
      for (const Names& page : pages) set(before, page, false);
    set(before, o.hiding.empty() ? pages.at(static_cast<size_t>(o.page) - 1) : o.hiding, false);
    std::vector<const Names*> messages;
    for (const Check& c : o.checks) messages.push_back(&c.refusal);
    for (const Outcome& out : o.outcomes) messages.push_back(&out.shown);
    for (const Names* m : messages) {
      look::Shown visible = before, over(data.elements.size(), false);
      for (look::Shown* s : {&visible, &over}) {
        set(*s, o.opening.empty() ? place.opening : o.opening, true);
        set(*s, *m, true);
      }
      const look::Shown shown = look::showing(data, visible);
      for (size_t i = 0; i < data.elements.size(); ++i)  // what they hold shows with them
        if (int p = data.indexOf(data.elements[i].parent); p >= 0 && over[static_cast<size_t>(p)])
          over[i] = true;
      if (std::string covered = look::covering(data, shown, over); !covered.empty())
        throw ScreenDataError(data.file + ": " + covered + ", with a message of " + std::string(o.button));
    }
  }
}

// A map's first page holds the buttons of the places it leads to, each as the place declares
// it; the screen data must have each one open its place.
Names Location::withMapButtons(const Names& page) const {
  Names all = page;
  for (const Place* p : allPlaces()) {
    const Entry& in = p->entry;
    if (in.from.map != number_) continue;
    const ElementData* e = cx.ui.data().element(std::string(in.from.button));
    const std::string nav = "sw" + std::to_string(in.number);
    if (e && e->nav != nav)
      throw ScreenDataError(cx.ui.data().file + ": " + std::string(in.from.button) + " opens " +
                            std::string(in.className) + " (screen " + std::to_string(in.number) +
                            "): its nav must be \"" + nav + "\", not \"" + e->nav + "\"");
    all.push_back(in.from.button);
  }
  return all;
}

// The span is a start and a count into names and at, which grow together. It is taken before the
// loop: with 10 names present, binding three gives {10, 3}.
Location::Span Location::bind(Layout& l, const Names& names, Want want) {
  Span s{static_cast<uint32_t>(l.names.size()), static_cast<uint32_t>(names.size())};
  for (std::string_view n : names) {
    cx.ui.get(n, want);
    l.names.push_back(n);
    l.at.push_back(cx.ui.data().indexOf(n));
  }
  return s;
}

Element* Location::element(uint32_t k) {
  const auto& all = cx.ui.elements();
  const auto i = static_cast<size_t>(layout_->at[k]);
  const std::string_view name = layout_->names[k];
  if (i < all.size() && all[i]->name() == name) return all[i].get();
  return &cx.ui.get(name);
}

void Location::showAll(Span s) {
  each(s, [](Element* e) { e->show(); });
}

void Location::open() {
  loadCommon(st, cx.store);
  scenenum = recordScreen(cx.store, number_);
  // The screen is drawn before its first frame runs: show the stored values from the start.
  const int32_t values[5] = {st.power, st.heart, st.tech, st.meili, st.money};
  showStats(values);
  const bool actions = place_ && !place_->offers.empty();
  if (const Hint* h = nextHint(number_, actions, st, [this](std::string_view n) { return cx.store.told(n); }))
    if (cx.frame.hint(hintText(*h))) cx.store.tell(h->name);
  if (!place_) return;
  for (const Offer& o : place_->offers) {
    Element* button = element(bound(o).button);
    button->setDetail([this, &o] { return offerCard(o, st); });
    if (!o.code) button->onClick([this, &o] { run(o); });
  }
  label();
}

void Location::refresh() {
  loadCommon(st, cx.store);
  const int32_t values[5] = {st.power, st.heart, st.tech, st.meili, st.money};
  showStats(values);
  if (place_ && (!labelledOnce_ || std::memcmp(&st, &labelled_, sizeof st) != 0)) label();
}

// A line is made once per thread for each set of unmet checks and line key, and kept with the
// place's layout: screens opened again, and the simulator's thousands of games, reuse it.
void Location::label() {
  labelled_ = st;
  labelledOnce_ = true;
  const auto& offers = place_->offers;
  said_.resize(offers.size(), {~uint64_t{0}, ~uint64_t{0}});
  layout_->lines.resize(offers.size());
  for (size_t i = 0; i < offers.size(); ++i) {
    const Offer& o = offers[i];
    const uint64_t unmet = unmetChecks(o, st), key = lineKey(o, st);
    if (said_[i] == std::pair{unmet, key}) continue;
    said_[i] = {unmet, key};
    Element* button = element(bound(o).button);
    auto& kept = layout_->lines[i];
    auto it = std::find_if(kept.begin(), kept.end(),
                           [&](const Layout::Line& l) { return l.unmet == unmet && l.key == key; });
    if (it == kept.end()) {
      if (kept.size() >= 32) kept.clear();
      // The badge spans the button but for its rounded border.
      kept.push_back({unmet, key, offerLine(o, st, std::max(0, button->data().rect.w - 16))});
      it = kept.end() - 1;
    }
    button->setBadge(it->line.text, it->line.unmet);
    button->setUnavailable(it->line.unavailable);
  }
}

bool Location::update() {
  refresh();
  return dismissOnPress();
}

// index counts pages from 1, and 0 means no message is waiting: index 2 shows pages[1]. Messages
// are hidden after the page is shown, so an element in both lists ends up hidden.
bool Location::dismissOnPress() {
  if (index < 1 || !layout_ || static_cast<size_t>(index) > layout_->pages.size() || !pressed()) return false;
  showAll(layout_->pages[static_cast<size_t>(index) - 1]);
  hideMessages();
  index = 0;
  return true;
}

void Location::save() {
  saveCommon(st, cx.store);
  for (const Extra& x : extra_) cx.store.write(x.key, st.*x.field);
}

void Location::alsoSave(std::string_view key, Field f) { extra_.push_back({StoreKey(key), f}); }

// Pages count from 1; page 0 wraps to a huge position, and at throws.
void Location::setPage(int32_t page, bool on) {
  each(layout_->pages.at(static_cast<size_t>(page) - 1), [on](Element* e) { e->setActive(on); });
}

void Location::show(const Names& names) {
  for (std::string_view n : names) cx.ui.get(n).show();
}

void Location::hide(const Names& names) {
  for (std::string_view n : names) cx.ui.get(n).hide();
}

void Location::hideMessages() {
  each(layout_->messages, [](Element* e) { e->hide(); });
}

// The position comes from the row's address, so o must be the element in place_->offers itself,
// never a copy.
const Location::Bound& Location::bound(const Offer& o) const {
  return layout_->bound.at(static_cast<size_t>(&o - place_->offers.data()));
}

void Location::begin(const Offer& o) {
  const Bound& b = bound(o);
  if (o.hiding.empty())
    setPage(o.page, false);
  else
    each(b.hiding, [](Element* e) { e->hide(); });
  showAll(o.opening.empty() ? layout_->opening : b.opening);
}

// The first check that refuses decides which message appears. A rule or comparison states when to
// refuse, not when to allow: Lt 3 turns away 2. A payment of 10 accepts exactly 10 and refuses 9.
const Check* Location::refusal(const Offer& o) const {
  for (const Check& c : o.checks) {
    const bool refused = c.kind == Check::Rule  ? c.rule(st)
                         : c.kind == Check::Pay ? st.*c.field < c.value
                                                : holds(st.*c.field, c.op, c.value);
    if (refused) return &c;
  }
  return nullptr;
}

bool Location::refuse(const Offer& o) {
  const Check* c = refusal(o);
  if (!c) return false;
  showAll(layout_->spans[bound(o).refusals + static_cast<size_t>(c - o.checks.data())]);
  index = o.page;
  cx.frame.cue(Cue::Refusal);
  return true;
}

void Location::settle(const Offer& o, size_t pick) {
  for (const Check& c : o.checks)
    if (c.kind == Check::Pay) st.*c.field = wrapSub(st.*c.field, c.value);
  auto apply = [this](const Change& c) {
    int32_t& v = st.*c.field;
    v = c.set ? c.amount : wrapAdd(v, c.per ? wrapMul(st.*c.per, c.amount) : c.amount);
  };
  const Outcome& out = o.outcomes.at(pick);
  for (const Change& c : out.changes) apply(c);
  for (const Change& c : o.changes) apply(c);
  showAll(layout_->spans[bound(o).outcomes + pick]);
  save();
  index = o.page;
  cx.frame.cue(Cue::Message);
}

void Location::run(const Offer& o) {
  begin(o);
  // Refused before the draw, so a refused click uses up no random number and saves nothing.
  if (refuse(o)) return;
  const int32_t r = o.draw >= 0 ? draw(0, o.draw) : -1;
  size_t pick = 0;
  if (o.pick) {
    pick = o.pick(st, r);
  } else if (r >= 0) {
    // The first limit not below the draw wins, so limits must rise: with 3 and 9, a draw of 3
    // picks the first outcome and 4 the second. A draw above them all keeps the last.
    pick = o.outcomes.size() - 1;
    for (size_t i = 0; i < o.outcomes.size(); ++i)
      if (r <= o.outcomes[i].upTo) {
        pick = i;
        break;
      }
  }
  settle(o, pick);
}

void Location::handle(std::string_view button, std::function<void(const Offer&)> passed,
                      std::function<void()> refused) {
  const Offer& o = row(button);
  el(o.button).onClick([this, &o, passed = std::move(passed), refused = std::move(refused)] {
    begin(o);
    if (!refuse(o))
      passed(o);
    else if (refused)
      refused();
  });
}

const std::vector<Offer>& Location::offers() const {
  static const std::vector<Offer> none;
  return place_ ? place_->offers : none;
}

const Offer* Location::offer(std::string_view button) const {
  for (const Offer& o : offers())
    if (o.button == button) return &o;
  return nullptr;
}

// For buttons that must have an offer: an unknown name throws, where offer returns null.
const Offer& Location::row(std::string_view button) const {
  const Offer* o = offer(button);
  if (!o) throw std::logic_error("no offer for " + std::string(button));
  return *o;
}

void Location::showStats(const int32_t (&values)[5]) {
  // Texts are set only when one of the five changed; shownValid_ forces the first call through,
  // whatever shown_ holds.
  if (shownValid_ && std::equal(values, values + 5, shown_)) return;
  std::copy(values, values + 5, shown_);
  shownValid_ = true;
  for (int i = 0; i < 5; ++i) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, values[i]);
    bar_[i]->setText(std::string_view(buf, static_cast<size_t>(end - buf)));
  }
}

}  // namespace cy
