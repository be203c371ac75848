#pragma once
// The skeleton every world screen shares: its copy of the state, reloaded every frame, the stat
// bar, the screen-number record, the random draws, and the message cycle of its offers: hide the
// buttons, show the panel, run the checks in order, apply, save once, and dismiss on the next press.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/host.hpp"
#include "screens/offer.hpp"
#include "screens/price_label.hpp"
#include "state/player_state.hpp"

namespace cy {

class Location {
 public:
  // A place with offers; the place outlives the screen (a static table).
  Location(Context& cx, const Place& place);
  // A world screen without offers or message cycle.
  Location(Context& cx, int32_t number);

  // When the screen opens: load the state, record the screen number, attach the offers' buttons.
  void open();
  // Every frame: reload the state and refresh the five stat labels. The labels are written
  // again after the frame's click, so an action's result shows in the frame it happened. When
  // the state changed, each offer's button says again what it takes and gives and whether the
  // player can use it now.
  void refresh();
  // Every frame: refresh, then the dismissal. True when it dismissed.
  bool update();
  // On a pointer press while a message is up (index = the page to bring back): show that
  // page, hide the messages, clear the flag. True when it dismissed.
  bool dismissOnPress();
  void save();
  // Also saves this field under its key (a field outside the common set).
  void alsoSave(std::string_view key, Field f);

  // The cycle's steps, for handlers written as code.
  void begin(const Offer& offer);       // hide its buttons, show its opening
  void setPage(int32_t page, bool on);  // show or hide a page's buttons
  void show(const Names& names);
  void hide(const Names& names);
  void hideMessages();
  void done(int32_t page = 1) { index = page; }  // the message is up: dismiss on the next press
  // The first check that fails, or null.
  const Check* refusal(const Offer& offer) const;
  // When a check fails: shows its refusal, sets the flag and returns true.
  bool refuse(const Offer& offer);
  // Success: takes the payments, applies the outcome's changes and the offer's, shows the
  // outcome, saves once and sets the flag.
  void settle(const Offer& offer, size_t outcome = 0);
  // The whole cycle of a row: begin, refuse or draw and settle.
  void run(const Offer& offer);
  // A row handled in code: a click on its button begins it and runs its checks; one that refuses
  // shows its message (and then calls `refused`, when given), else `passed` goes on with it.
  void handle(std::string_view button, std::function<void(const Offer&)> passed,
              std::function<void()> refused = {});

  // The places built on this thread so far (every one, once the start-up has built each
  // screen), each once: their tables, for checks over all of them.
  static std::vector<const Place*> placesBuilt();

  // The offers as data, to label buttons by.
  const std::vector<Offer>& offers() const;
  const Offer* offer(std::string_view button) const;
  // The row of a button handled in code; the table must have it.
  const Offer& row(std::string_view button) const;
  Element& el(std::string_view name) { return cx.ui.get(name); }

  bool pressed() const { return cx.frame.pointerPressed(); }
  // A uniform integer from low to high, both included.
  int32_t draw(int32_t low, int32_t high) { return cx.random.range(low, high + 1); }

  Context& cx;
  PlayerState st;
  int32_t scenenum = 0;
  int32_t index = 0;  // the dismiss flag: the page the next press brings back, 0 for none

 private:
  // The table's names in one list, bound in order; a name list is a span of it.
  struct Span {
    uint32_t at = 0, n = 0;
  };
  struct Bound {
    uint32_t button;
    Span opening, hiding;
    uint32_t refusals, outcomes;  // the first of the offer's spans in spans
  };
  // What every opening of a place on one screen data shares: where each name sits.
  struct Layout {
    const Place* place = nullptr;
    const ScreenData* data = nullptr;
    bool complete = false;
    std::vector<std::string_view> names;
    std::vector<int32_t> at;  // each name's element, by position in the screen data
    std::vector<Span> pages;
    Span messages, opening;
    std::vector<Span> spans;   // per offer: one per check, then one per outcome
    std::vector<Bound> bound;  // one per offer
    // Per offer, the lines written so far for the checks unmet and the line key (a few each).
    struct Line {
      uint64_t unmet, key;
      OfferLine line;
    };
    std::vector<std::vector<Line>> lines;
  };
  static std::vector<std::unique_ptr<Layout>>& layouts();
  static Layout& layoutOf(const Place& place, const ScreenData& data);
  void record(Layout& l);
  void checkCovering(const Place& place);
  Span bind(Layout& l, const Names& names, Want want = Want::Any);
  Names withMapButtons(const Names& page) const;
  Element* element(uint32_t k);
  template <class F>
  void each(Span s, F f) {
    for (uint32_t k = s.at; k < s.at + s.n; ++k) f(element(k));
  }
  void showAll(Span s);
  void label();
  PlayerState labelled_;  // the state the buttons' lines were written for
  bool labelledOnce_ = false;
  std::vector<std::pair<uint64_t, uint64_t>> said_;  // per offer: unmet checks and line key shown
  void showStats(const int32_t (&values)[5]);
  const Place* place_ = nullptr;
  Layout* layout_ = nullptr;
  int32_t number_;
  Element* bar_[5];
  int32_t shown_[5] = {};  // the values the labels show
  bool shownValid_ = false;
  const Bound& bound(const Offer& offer) const;
  struct Extra {
    StoreKey key;
    Field field;
  };
  std::vector<Extra> extra_;
};

// Registers a place from its declaration: its class (its own, or the table run by the skeleton),
// its roster entry and the navigation component that opens its number.
void registerPlace(Registry& r, const Place& place);
// A folder lists its places once, as an X-list of their names (`X(gym)`): CY_DECLARE_PLACE
// declares each (`places::gym`, defined in a file of its own), CY_REGISTER_PLACE registers each
// with the folder's Registry `r`.
#define CY_DECLARE_PLACE(name) \
  namespace places {           \
  extern const Place name;     \
  }
#define CY_REGISTER_PLACE(name) registerPlace(r, places::name);

}  // namespace cy
