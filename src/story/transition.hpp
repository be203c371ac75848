#pragma once
// The turn transition: settles the finished turn when it opens, shows at most one invitation
// and then the condition messages one per pointer release, and returns to the dorm.
#include <cstdint>

#include "platform/host.hpp"
#include "state/player_state.hpp"

namespace cy {

class Guochangdonghua : public Behaviour {
 public:
  explicit Guochangdonghua(Context& cx);
  void opened() override;
  void update() override;
  void lateUpdate() override;

  Element& ShijianPanel;
  Element& XuelingImage;
  Element& XuelingtouImage;
  Element& FengxiaoImage;
  Element& FengxiaotouImage;
  Element& QinyiImage;
  Element& QinyitouImage;
  Element& QinyuImage;
  Element& QinyutouImage;
  Element& Jiazaizhong;
  Element& Xueling_youleyuanText;
  Element& Fengxiao_youleyuanText;
  Element& Qinyi_youleyuanText;
  Element& Qinyu_youleyuanText;
  Element& YimengImage;
  Element& YimengtouImage;
  Element& meichifanText;
  Element& ganmaoText;
  Element& feiyanText;
  Element& bukaixinText;
  Element& shengbingText;
  Element& kaixinText;
  PlayerState st;
  int32_t index = 0;
  int32_t findex = 0;
  int32_t f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0;

  // Opens the dorm.
  void Skipp();

 private:
  void settle();
  void newTurn();
  void growRival(int draws, bool classOne);
  void moneyPhase();
  void invitation();
  void healthAndMood();
  void hunger();
  void hideInvitation();
  void hideConditions();
  int32_t draw(int32_t low, int32_t high) { return cx_.random.range(low, high + 1); }
  void save() { saveCommon(st, cx_.store); }

  Context& cx_;
  bool skippArmed_ = false;
};

}  // namespace cy
