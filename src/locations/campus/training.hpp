#pragma once
// The training institute: free self-study for 2 energy, or tutoring for 200 and 1 energy,
// each with a drawn outcome.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Peixunjigoumain : public Behaviour {
 public:
  explicit Peixunjigoumain(Context& cx);
  void opened() override;
  void update() override;

  Element& ZixiButton;
  Element& MingshifudaoButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& Zixi1Text;
  Element& Zixi2Text;
  Element& Zixi3Text;
  Element& Mingshifudao1Text;
  Element& Mingshifudao2Text;
  Element& Mingshifudao3Text;
  Element& MeijingleText;
  Element& MeiqianleText;
  int32_t index = 0;

 private:
  struct Outcome {
    Element* message;
    int32_t tech;
    int32_t heart;
  };
  // One action: its energy and price (0 for free) and its outcomes in the common, good
  // and bad band.
  struct Activity {
    Element* button;
    int32_t power;
    int32_t price;
    std::array<Outcome, 3> bands;
  };
  void onActivity(const Activity& a);
  Location loc_;
  std::array<Activity, 2> activities_;
};

}  // namespace cy
