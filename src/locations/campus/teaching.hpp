#pragma once
// The teaching building: courses and a stroll, 1 energy each, with a drawn outcome.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Jiaoxueloumain : public Behaviour {
 public:
  explicit Jiaoxueloumain(Context& cx);
  void opened() override;
  void update() override;

  Element& FanhuiButton;
  Element& JichukeButton;
  Element& ZhuanyekeButton;
  Element& SuibianzouzouButton;
  Element& ShijianPanel;
  Element& MeijingleText;
  Element& YimengImage;
  Element& Jichuke1Text;
  Element& Jichuke2Text;
  Element& Jichuke3Text;
  Element& Zhuanyeke0Text;
  Element& Zhuanyeke1Text;
  Element& Zhuanyeke2Text;
  Element& Zhuanyeke3Text;
  Element& Suibianzouzou1Text;
  Element& Suibianzouzou2Text;
  Element& Suibianzouzou3Text;
  int32_t index = 0;

 private:
  struct Outcome {
    Element* message;
    int32_t tech;
    int32_t heart;
  };
  // One action: its outcomes in the common, good and bad band.
  struct Activity {
    Element* button;
    bool majorCourse;
    std::array<Outcome, 3> bands;
  };
  void onActivity(const Activity& a);
  Location loc_;
  std::array<Activity, 3> activities_;
};

}  // namespace cy
