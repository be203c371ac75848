#pragma once
// The turn transition: settles the finished turn when it opens, shows at most one invitation
// and then the condition messages one per pointer release, and returns to the dorm.
#include <cstdint>

#include "platform/host.hpp"
#include "state/player_state.hpp"

namespace cy {

// What a night does to the player, as the settlement applies it; the dorm's sleep button warns
// from the same numbers.
namespace night {
inline constexpr int32_t kHungerMeili = 1;  // a turn without a meal
inline constexpr int32_t kHungerHeart = 5;
inline constexpr int32_t kIllBelow = 5;  // a healthy player under this mood draws 0 to 9:
inline constexpr int32_t kIllDrawHigh = 9;
inline constexpr int32_t kPneumoniaUpTo = 1;  // 0 and 1 pneumonia
inline constexpr int32_t kColdUpTo = 4;       // 2 to 4 a cold
inline constexpr int32_t kIllPower = 2;       // energy lost every turn while ill
inline constexpr int32_t kHappyAbove = 10;    // a healthy player above this mood gains:
inline constexpr int32_t kHappyGain = 1;
}  // namespace night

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
  Element& SummaryTitle;  // the card of the turn just played, beside the messages
  Element& SummaryText;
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
