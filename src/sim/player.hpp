#pragma once
// A player with a style: plays one game from the title to the ending by tapping the buttons it
// can see, weighted by a strategy's table, and reading the stat bar like a person would.
#include <array>
#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace cy {

// How a player likes to play: weights per button name, and a few plain rules.
struct Strategy {
  std::string name;
  std::string about;
  // "Name" for every screen or "N:Name" for screen N only; the later entry wins.
  std::vector<std::pair<std::string, double>> weights;
  double otherWeight = 0;  // a button the table does not name
  // What to type into a visible amount field: percent of the cash shown, less a reserve kept.
  struct Amount {
    std::string field;
    int percent = 100;
    int32_t keep = 0;
    int32_t fixed = 0;  // this amount instead, when above 0
  };
  std::vector<Amount> amounts;
  int32_t sleepAt = 1;    // go home and sleep when the energy shown is at most this
  double idleWeight = 0;  // tapping the screen beside the buttons, as one more choice
  // Eat once a turn: until a meal button was tapped, these weigh this many times more.
  std::vector<std::string> meals, toMeals;
  double hunger = 1;
  // Weights that hold while every value the player knows lies in its range: the stat bar
  // (energy, mood, skill, charm, cash), the energy shown when the turn began (3 instead of 5
  // means ill), the turns slept so far, and the savings the bank showed last. With `shown`
  // ("N:Name"), the rule holds only while that element is on screen. A later rule wins over an
  // earlier one and over the table. Buttons a rule does not name weigh `others` times as much
  // while it holds.
  static constexpr size_t kValues = 8;
  struct When {
    std::array<int32_t, kValues> atLeast{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                                         INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    std::array<int32_t, kValues> below{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX,
                                       INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    std::vector<std::pair<std::string, double>> weights;
    double others = 1;
    std::string shown;
  };
  std::vector<When> rules;
  // Leaves a button alone for the rest of the turn once a tap on it changed nothing, and a
  // place where nothing came of a visit.
  bool learns = false;
  // Wandering, still leaves alone what a rule that holds weighs 0 (a charm kept under a band's
  // edge stays under it).
  bool wanderHeedsRules = false;
  // After tapping the first button, leaves the second alone for the rest of the turn.
  std::vector<std::pair<std::string, std::string>> avoidAfter;
  // After tapping one of `buttons` ("N:Name"), takes the way ("N:Name" each) at once, up to
  // `times` a turn: to see a screen again that rewards each visit.
  struct Again {
    std::vector<std::string> buttons;
    std::vector<std::string> way;
    int times = 0;
  };
  std::vector<Again> again;
};

// The strategies the simulator knows: random, scholar, socialite, entertainer, entrepreneur.
const std::vector<Strategy>& strategies();
const Strategy* findStrategy(const std::string& name);

// A strategy laid over the screens of a catalog: weights per element index, built once and
// shared read-only by every game.
class Plan {
 public:
  Plan(const Strategy& s, const ScreenCatalog& catalog);

  struct Screen {
    std::vector<int> buttons;          // element indices of buttons
    std::vector<double> weight;        // per element index
    std::vector<double> homeWeight;    // per element index, when going home to sleep
    std::vector<double> wanderWeight;  // per element index, when nothing works: any allowed button
    std::vector<int32_t> price;        // per element index: what its row takes of money, else 0
    std::vector<char> meal;            // per element index: 1 a meal, 2 the way to one
    std::vector<std::pair<int, const Strategy::Amount*>> fields;  // input fields with a rule
    std::vector<std::vector<double>> when;  // per rule, per element index: its weight, or NaN
    std::vector<int> shown;                 // per rule: the element it waits for here, -1 none, -2 not here
    int savings = -1;                       // the bank's savings line
    struct Avoid {
      int button;
      int32_t screen;
      int other;
    };
    std::vector<Avoid> avoid;  // a tap on button: leave other on screen alone this turn
    struct Step {
      int32_t screen;
      int button;
    };
    // a tap on button: the way to take, up to times a turn
    struct Again {
      int button;
      int rule;  // its place in the strategy's list
      std::vector<Step> way;
      int times;
    };
    std::vector<Again> again;
    std::array<int, 5> bar{-1, -1, -1, -1, -1};  // Lpower Lheart Ltech Lmeili Lmoney
    bool known = false;
  };
  const Screen& screen(int32_t number) const;
  const Strategy& strategy() const { return *strategy_; }

 private:
  void link(const Strategy& s, const ScreenCatalog& catalog);
  const Strategy* strategy_;
  std::vector<Screen> screens_;  // by screen number
  Screen none_;
};

// What one game came to.
struct GameResult {
  bool ended = false;
  std::string career, love;  // the ending's texts
  std::string rivalPage;     // the text of the page after the love ending
  // What that page is: "closing line" (every heroine won from Qinyu), "Xueling's line" (Qinyu
  // has at least the protagonist's affection with Xueling), "Fengxiao's line" (the same with
  // Fengxiao, not with Xueling), "Qinyi only" (ahead of Qinyu with both others, not with Qinyi).
  const char* rival = "";
  int32_t money = 0, cunkuan = 0, tech = 0, meili = 0;
  int32_t loveFengxiao = 0, loveXueling = 0, loveQinyi = 0;
  int32_t rivalFengxiao = 0, rivalXueling = 0, rivalQinyi = 0;  // Qinyu's affections
  int32_t zhuzi = 0;                                            // money put into the company
  bool signed_ = false, company = false;                        // with the agency; founded one
  int32_t signedAt = 0;                                         // the turn that began signed, 0 when never
  uint64_t frames = 0;
  uint64_t screens = 0;  // screens opened on the way
  std::string stuck;     // why the game did not end: screen and visible elements
};

class Player {
 public:
  Player(const Plan& plan, ScreenHost& host, SaveStore& store, uint64_t seed);

  // Plays from the title (already started) to the ending's love page, or until the frame
  // budget is spent.
  GameResult play(uint64_t frameBudget);

  // One decision and its frames, wherever the game is (for players driven from outside).
  void act() { step(); }
  // Frames stepped so far.
  uint64_t frames() const { return frames_; }

  // Wait frames last this long: timers of 1.5 s take a few frames, not ninety.
  static constexpr double kWaitStep = 0.5;
  static constexpr double kTapStep = 1.0 / 60;
  // Taps without any change on the stat bar after which the player wanders at random.
  int patience = 30;
  // Where to write one line per tap (screen, button, stat bar), or null.
  std::ostream* trace = nullptr;
  // Where to write the game as a scenario script, or null; `draws` then holds the random
  // values drawn since the last command, and is emptied as they are written.
  std::ostream* script = nullptr;
  std::vector<int32_t>* draws = nullptr;

 private:
  // One decision and its frame.
  void step();
  void tap(Element* e, double dt);
  void look();
  void write(const std::string& command);
  void writeTurn();
  bool takeAgain(const Plan::Screen& s, int32_t number);
  bool reachable(const Element& e) const;
  bool readBar(const Plan::Screen& s);
  void typeAmounts(const Plan::Screen& s);
  void block(int32_t screen, int element);
  const std::vector<double>& overlay(int32_t number, const Plan::Screen& s);
  const std::vector<double>& heededWander(int32_t number, const Plan::Screen& s);
  std::string describe(const char* why) const;

  const Plan& plan_;
  ScreenHost& host_;
  SaveStore& store_;
  std::mt19937_64 rng_;
  uint64_t frames_ = 0;
  uint64_t screens_ = 0;
  std::array<int32_t, 5> bar_{};
  bool hasBar_ = false;
  int still_ = 0;      // taps since the stat bar last changed
  int wander_ = 0;     // taps left of wandering
  int emptyTaps_ = 0;  // taps in a row on no button
  bool started_ = false;
  bool hungry_ = true;
  uint32_t active_ = 0;  // the rules that hold for the stat bar read last
  int32_t morning_ = 5;  // the energy shown when the turn began
  bool morningSeen_ = false;
  int32_t turn_ = 0;  // turns slept
  int32_t signedAt_ = 0;
  bool turnBegins_ = false;
  int32_t savings_ = 0;  // as the bank showed them last
  // A way being taken after an `again` button: which, how far, and how often this turn.
  const std::vector<Plan::Screen::Step>* againWay_ = nullptr;
  size_t againStep_ = 0;
  std::array<int, 4> againDone_{};
  // A button that changed nothing (no screen, no stat) is not tried again this turn.
  int pending_ = -1;    // the button tapped last, until judged
  bool judge_ = false;  // judge it at the next look, when its message has been seen
  int opener_ = -1;     // the button that showed the pending one, on the same screen
  std::array<int32_t, 5> pendingBar_{};
  // The way into the current screen: back on that screen with the same stat bar, nothing was
  // done there, and the way is not taken again this turn.
  int32_t entryScreen_ = -1;
  int entryButton_ = -1;
  std::array<int32_t, 5> entryBar_{};
  int tapsHere_ = 0;  // buttons tapped on this screen: one is only the way out
  std::array<std::pair<int32_t, int>, 32> blocked_{};
  size_t blockedCount_ = 0;
  const Ui* seenUi_ = nullptr;
  int32_t seenNumber_ = -1;
  std::vector<std::pair<int, double>> picks_;  // element index, weight so far
  struct Overlay {
    bool valid = false;
    uint32_t mask = 0;
    std::vector<double> weight;
  };
  std::vector<Overlay> overlays_;  // by screen number
  std::vector<double> wanderHeeded_;
};

// Plays one whole game on the given store (empty or not) and returns its result.
// With `script`, also writes the game as a scenario script that plays it from the title.
GameResult playGame(const Plan& plan, const ScreenCatalog& catalog, SaveStore& store, uint64_t seed,
                    uint64_t frameBudget, std::ostream* trace = nullptr, std::ostream* script = nullptr);

// The seed of game i of a run seeded with s.
uint64_t gameSeed(uint64_t s, uint64_t i);

}  // namespace cy
