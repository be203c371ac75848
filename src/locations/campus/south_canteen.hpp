#pragma once
// The south canteen: two meals, at most three meals a turn.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Nanshitangmain : public Behaviour {
 public:
  explicit Nanshitangmain(Context& cx);
  void opened() override;
  void update() override;

  Element& YingyangkuaicanButton;
  Element& XuanzhuanxiaohuoguoButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& MeiqianleText;
  Element& ChibaoleText;
  Element& YingyangkuaicanText;
  Element& XuanzhuanxiaohuoguoText;
  Element& FanhuiButton;
  int32_t index = 0;

 private:
  // Both meals add a meal and 1 mood besides these.
  struct Meal {
    Element* button;
    int32_t price;
    Element* eaten;
    int32_t meili;
    int32_t power;
  };
  void onMeal(const Meal& m);
  Location loc_;
  std::array<Meal, 2> meals_;
};

}  // namespace cy
