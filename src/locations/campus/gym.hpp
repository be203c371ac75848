#pragma once
// The gym: a workout, personal coaching and a paid shift, 2 energy each, with a drawn outcome.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Jianshenfangmain : public Behaviour {
 public:
  explicit Jianshenfangmain(Context& cx);
  void opened() override;
  void update() override;

  Element& SuibianlianlianButton;
  Element& SijiaofudaoButton;
  Element& JianzhiButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& MeijingleText;
  Element& MeiqianleText;
  Element& Suibianlianlian1Text;
  Element& Suibianlianlian2Text;
  Element& Suibianlianlian3Text;
  Element& Sijiaofudao1Text;
  Element& Sijiaofudao2Text;
  Element& Sijiaofudao3Text;
  Element& Jianzhi0Text;
  Element& Jianzhi1Text;
  Element& Jianzhi2Text;
  Element& Jianzhi3Text;
  int32_t index = 0;

 private:
  struct Outcome {
    Element* message;
    int32_t meili;
    int32_t heart;
    int32_t money;
  };
  // One action: the field its second test asks for and how much, the price paid on
  // success (0 for the shift) and its outcomes in the common, good and bad band.
  struct Activity {
    Element* button;
    int32_t PlayerState::*tested;
    int32_t least;
    Element* refusal;
    int32_t price;
    std::array<Outcome, 3> bands;
  };
  void onActivity(const Activity& a);
  Location loc_;
  std::array<Activity, 3> activities_;
};

}  // namespace cy
