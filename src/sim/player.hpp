#pragma once
// A player with a style: plays one game from the title to the ending by tapping the buttons it
// can see, weighted by a strategy's table, and reading the stat bar like a person would.
#include <array>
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
  };
  std::vector<Amount> amounts;
  int32_t sleepAt = 1;  // go home and sleep when the energy shown is at most this
  double idleWeight = 0;  // tapping the screen beside the buttons, as one more choice
  // Eat once a turn: until a meal button was tapped, these weigh this many times more.
  std::vector<std::string> meals, toMeals;
  double hunger = 1;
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
    std::vector<int> buttons;         // element indices of buttons
    std::vector<double> weight;       // per element index
    std::vector<double> homeWeight;   // per element index, when going home to sleep
    std::vector<double> wanderWeight; // per element index, when nothing works: any allowed button
    std::vector<int32_t> price;       // per element index: "… 500元" on the button, else 0
    std::vector<char> meal;           // per element index: 1 a meal, 2 the way to one
    std::vector<std::pair<int, const Strategy::Amount*>> fields;  // input fields with a rule
    std::array<int, 5> bar{-1, -1, -1, -1, -1};  // Lpower Lheart Ltech Lmeili Lmoney
    bool known = false;
  };
  const Screen& screen(int32_t number) const;
  const Strategy& strategy() const { return *strategy_; }

 private:
  const Strategy* strategy_;
  std::vector<Screen> screens_;  // by screen number
  Screen none_;
};

// What one game came to.
struct GameResult {
  bool ended = false;
  std::string career, love;  // the ending's texts
  int32_t money = 0, cunkuan = 0, tech = 0, meili = 0;
  int32_t loveFengxiao = 0, loveXueling = 0, loveQinyi = 0;
  uint64_t frames = 0;
  uint64_t screens = 0;  // screens opened on the way
  std::string stuck;  // why the game did not end: screen and visible elements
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

 private:
  // One decision and its frame.
  void step();
  void tap(Element* e, double dt);
  bool reachable(const Element& e) const;
  bool readBar(const Plan::Screen& s);
  void typeAmounts(const Plan::Screen& s);
  std::string describe(const char* why) const;

  const Plan& plan_;
  ScreenHost& host_;
  SaveStore& store_;
  std::mt19937_64 rng_;
  uint64_t frames_ = 0;
  uint64_t screens_ = 0;
  std::array<int32_t, 5> bar_{};
  bool hasBar_ = false;
  int still_ = 0;     // taps since the stat bar last changed
  int wander_ = 0;    // taps left of wandering
  int emptyTaps_ = 0; // taps in a row on no button
  bool started_ = false;
  bool hungry_ = true;
  const Ui* seenUi_ = nullptr;
  int32_t seenNumber_ = -1;
  std::vector<std::pair<int, double>> picks_;  // element index, weight so far
};

// Plays one whole game on the given store (empty or not) and returns its result.
GameResult playGame(const Plan& plan, const ScreenCatalog& catalog, SaveStore& store, uint64_t seed,
                    uint64_t frameBudget, std::ostream* trace = nullptr);

// The seed of game i of a run seeded with s.
uint64_t gameSeed(uint64_t s, uint64_t i);

}  // namespace cy
