#pragma once
// What a place offers, as data: a row per button with its checks in order, what it takes and
// gives, and the message it answers with. `Location` runs the rows; a screen reads them to
// label its buttons (energy(), price(), gates()).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/host.hpp"
#include "state/player_state.hpp"

namespace cy {

using Field = int32_t PlayerState::*;

// The fields by their keys, for the tables.
namespace field {
#define CY_FIELD_ALIAS(name, kept) inline constexpr Field name = &PlayerState::name;
CY_PLAYER_FIELDS(CY_FIELD_ALIAS)
#undef CY_FIELD_ALIAS
}  // namespace field

// Element names: one, or a few shown together (a message and the pictures of who is in it).
struct Names : std::vector<std::string_view> {
  Names() = default;
  Names(const char* one) : std::vector<std::string_view>{one} {}
  Names(std::initializer_list<std::string_view> some) : std::vector<std::string_view>(some) {}
};

// The storage key of a field ("meili"), for labels and messages.
std::string_view keyOf(Field f);

enum class Op { Lt, Le, Eq, Ne, Ge, Gt };
bool holds(int32_t a, Op op, int32_t b);

// One refusal test. Kinds: a payment (refused when the field is below the amount, which is
// taken on success: `power` <= 1 refuses a payment of 2), a gate (refused when `field op value`,
// takes nothing) and a rule over several fields (refused when it returns true).
struct Check {
  enum Kind { Pay, Gate, Rule } kind;
  Field field = nullptr;
  Op op = Op::Lt;
  int32_t value = 0;
  Names refusal;
  bool (*rule)(const PlayerState&) = nullptr;
  std::string_view what;  // a rule in words, for maintainers
  // A rule in the player's words: what the button's line always says it needs, and what it
  // says when the rule refuses now ("" : the need, again).
  std::string_view need, lacking;
};
inline Check pay(Field f, int32_t amount, Names refusal) {
  return {Check::Pay, f, Op::Lt, amount, std::move(refusal), nullptr, {}, {}, {}};
}
inline Check gate(Field f, Op refusedWhen, int32_t value, Names refusal) {
  return {Check::Gate, f, refusedWhen, value, std::move(refusal), nullptr, {}, {}, {}};
}
inline Check rule(bool (*refused)(const PlayerState&), std::string_view what, Names refusal,
                  std::string_view need, std::string_view lacking = {}) {
  return {Check::Rule, nullptr, Op::Lt, 0, std::move(refusal), refused, what, need, lacking};
}

// A change of one field, applied in table order with wrapping arithmetic: adds `amount`
// (times the current value of `per` when given), or sets it (setTo).
struct Change {
  Change(Field f, int32_t amount, Field per = nullptr) : field(f), amount(amount), per(per) {}
  Field field;
  int32_t amount;
  Field per = nullptr;
  bool set = false;
};
inline Change setTo(Field f, int32_t value) {
  Change c(f, value);
  c.set = true;
  return c;
}

struct Outcome {
  Outcome(Names shown, std::vector<Change> changes = {}, int32_t upTo = 0)
      : shown(std::move(shown)), changes(std::move(changes)), upTo(upTo) {}
  Names shown;                  // the message, and the pictures of who is in it
  std::vector<Change> changes;  // before the offer's own
  int32_t upTo = 0;             // with a draw: the highest draw that gives this outcome
};

using Pick = std::function<size_t(const PlayerState&, int32_t draw)>;

struct Offer {
  Offer(std::string_view button, std::vector<Check> checks, std::vector<Change> changes,
        std::vector<Outcome> outcomes)
      : button(button),
        checks(std::move(checks)),
        changes(std::move(changes)),
        outcomes(std::move(outcomes)) {
    // Bands of a draw: drawn from 0 to the last band's upTo, after the checks.
    if (this->outcomes.size() > 1 && this->outcomes.back().upTo > 0) draw = this->outcomes.back().upTo;
  }
  // A draw from 0 to `high`, both included, after the checks, for a row that picks its outcome.
  Offer&& drawing(int32_t high) && {
    draw = high;
    return std::move(*this);
  }
  // The outcome picked from the state and the draw (-1 without one).
  Offer&& picking(Pick p) && {
    pick = std::move(p);
    return std::move(*this);
  }
  // Shown when it begins, instead of the place's opening.
  Offer&& opens(Names n) && {
    opening = std::move(n);
    return std::move(*this);
  }
  // Hidden when it begins, instead of the page's buttons.
  Offer&& hides(Names n) && {
    hiding = std::move(n);
    return std::move(*this);
  }
  // The button page it hides and brings back (2: the agency's signed page).
  Offer&& onPage(int32_t p) && {
    page = p;
    return std::move(*this);
  }
  // Run by the screen's own handler, which uses the row's checks and changes; `more` says, in
  // the player's words, what the handler gives beyond the table's outcomes ("" : nothing).
  Offer&& inCode(std::string_view more = {}) && {
    code = true;
    beyond = more;
    return std::move(*this);
  }

  std::string_view button;
  std::vector<Check> checks;      // in order; the first that fails decides the message
  std::vector<Change> changes;    // on every success, after the payments and the outcome's
  std::vector<Outcome> outcomes;  // one, the bands of the draw, or the one `pick` gives
  int32_t draw = -1;
  Pick pick;
  Names opening;
  Names hiding;
  int32_t page = 1;  // the button page it hides, and the dismiss flag it sets
  bool code = false;
  std::string_view beyond;  // what the handler in code adds, for the button's line

  // What it takes of a field on success, whatever the outcome (payments and own changes).
  int32_t takes(Field f) const;
  int32_t energy() const { return takes(field::power); }
  int32_t price() const { return takes(field::money); }
  // The tests that are not payments, in order: requirements such as charm 100.
  std::vector<const Check*> gates() const;
};

// A place: its screen number, its button pages, what its dismissal hides and what an offer
// shows when it begins; its offers.
// Draws 0 to 9: 0 gives the first outcome, 1 and 2 the second, 3 to 9 the third.
inline std::vector<Outcome> tenths(Outcome zero, Outcome oneOrTwo, Outcome rest) {
  zero.upTo = 0;
  oneOrTwo.upTo = 2;
  rest.upTo = 9;
  return {std::move(zero), std::move(oneOrTwo), std::move(rest)};
}

// The button on a map that opens a place: the map's screen number and the button's name.
struct MapButton {
  int32_t map = -1;  // -1: no map leads there
  std::string_view button;
};

// Where a place stands among the screens: its number, the class its screen data names, and the
// map's button that opens it. The roster, the navigation to it and the map take it from here.
struct Entry {
  int32_t number;
  std::string_view className;
  MapButton from = {};  // the button joins the first page of the map's own place
};

// A place as one declaration (in namespace places): its offers, its entry, its class when it has
// code of its own, its button pages, what its dismissal hides and what an offer shows when it
// begins.
struct Place {
  std::vector<Offer> offers = {};  // the rows
  Entry entry;                     // where it stands among the screens
  BehaviourFactory screen = {};    // none: the table alone, run by the location skeleton
  std::vector<Names> pages;        // page 1: the action buttons and the back button
  Names messages;                  // the panel, pictures and messages the dismissal hides
  Names opening;                   // the panel and the protagonist
  Names code = {};  // the further elements its handlers in code use, checked on opening
};

// The places are declared here, where the fields go by their keys.
namespace places {
using namespace field;
}  // namespace places

// Every place registered (registerPlace): the simulator reads its players' prices from the rows.
const std::vector<const Place*>& allPlaces();
const Place* placeOf(int32_t screen);

}  // namespace cy
