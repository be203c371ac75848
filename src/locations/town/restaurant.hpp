#pragma once
// The restaurant: three meals, a free meal from the owner for the skilled, a part-time job.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Kcanguanmain : public Behaviour {
 public:
  explicit Kcanguanmain(Context& cx);
  void opened() override;
  void update() override;

  Element& ErtongcanButton;
  Element& DingshiButton;
  Element& HaixiantaocanButton;
  Element& ZhaolaobanButton;
  Element& JianzhiButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& MeiqianleText;
  Element& ErtongcanText;
  Element& DingshiText;
  Element& HaixiantaocanText;
  Element& Zhaolaoban1Text;
  Element& Zhaolaoban2Text;
  Element& Zhaolaoban3Text;
  Element& Jianzhi0Text;
  Element& Jianzhi1Text;
  Element& Jianzhi2Text;
  Element& Jianzhi3Text;
  Element& MeijingleText;
  Element& ChibaoleText;
  int32_t index = 0;

 private:
  // A meal: its price, whether it needs and costs energy, what it gives, and its message.
  struct Meal {
    int32_t price;
    bool tiring;
    int32_t power, heart, tech, meili;
    Element* text;
  };
  void order(const Meal& m);
  void onZhaolaoban();
  void onJianzhi();
  // Every button: the six buttons go, the panel and Yimeng come up.
  void begin();
  void finish(Element& text);
  Meal ertongcan_, dingshi_, haixiantaocan_;
  Location loc_;
};

}  // namespace cy
