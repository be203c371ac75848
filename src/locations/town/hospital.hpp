#pragma once
// The hospital: cures the cold and the pneumonia that the turn transition can bring.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Yiyuanmain : public Behaviour {
 public:
  explicit Yiyuanmain(Context& cx);
  void opened() override;
  void update() override;

  Element& GanmaoButton;
  Element& FeiyanButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& MeishengbingText;
  Element& YimengImage;
  Element& GanmaozhihaoText;
  Element& FeiyanzhihaoText;
  Element& MeiqianleText;
  int32_t index = 0;

 private:
  struct Treatment {
    int32_t price;
    int32_t PlayerState::*illness;
    Element* cured;
  };
  void treat(const Treatment& t);
  void setMainButtons(bool on);
  Treatment ganmao_, feiyan_;
  Location loc_;
};

}  // namespace cy
