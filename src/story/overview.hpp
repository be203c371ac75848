#pragma once
// The relationship overview: the affection values, and the rival's stats on a second page.
#include <cstdint>

#include "platform/host.hpp"
#include "state/player_state.hpp"

namespace cy {

class Haogandumain : public Behaviour {
 public:
  explicit Haogandumain(Context& cx);
  void opened() override;
  void update() override;

  Element& Love_fengxiaoText;
  Element& Love_xuelingText;
  Element& Love_qinyiText;
  Element& Love_qinyuText;
  Element& QinyuButton;
  Element& Canvas;
  Element& Canvas2;
  Element& Qin_meiliText;
  Element& Qin_techText;
  Element& Qin_heartText;
  Element& Qin_moneyText;
  Element& Qin_love_fengxiaoText;
  Element& Qin_love_xuelingText;
  Element& Qin_love_qinyiText;
  Element& Qin_love_yimengText;
  PlayerState st;
  int32_t scenenum = 0;

 private:
  void onQinyu();
  void showGoals();

  Context& cx_;
  Element* goal_[3];  // under each heroine: the rival's affection with her, and the mark to reach
};

}  // namespace cy
