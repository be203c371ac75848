#pragma once
// The dorm: the hub of every turn, where the turn ends and the calendar events come up.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Gamemain : public Behaviour {
 public:
  explicit Gamemain(Context& cx);
  static const Place kPlace;  // the place as one declaration
  void opened() override;
  // The dismissal (`judge`, the skeleton's flag) clears the flag, then brings the hub back;
  // then the warnings of the sleep button and the heroines' standing, from the state reloaded.
  void update() override;

 private:
  // What the calendar and the two choices need of one heroine.
  struct Heroine {
    const char* button;
    const char* image;
    const char* tou;
    const char* qingrenjieText;
    const char* yurenjieText;
    Field love;
  };
  static const Heroine kHeroines[3];

  void onSleep();
  void onFlowers(const Heroine& h);
  void onAnswer();
  void hideHub();
  int32_t prankHeroine() const;  // 1 Fengxiao, 2 Xueling, 3 Qinyi
  void calendarClassChoice();
  void calendarExam();
  void calendarValentine();
  void calendarUnion();
  void calendarAprilFools();
  void calendarNationalDay();
  void showStanding();
  void showWarnings();

  Location loc_;
  // Shown beside the hub, never in its way: each heroine's heart, lead mark and rival line,
  // the nearest career goal, the night's warnings.
  struct Cell {
    Element* value;
    Element* lead;
    Element* rival;
    Element* rivalAhead;
  };
  Cell cells_[3];
  Element& goal_;
  Element& sleep_;
  Element& sleepWarn_;
  PlayerState shownFor_;  // the state the words above were made from
};

}  // namespace cy
