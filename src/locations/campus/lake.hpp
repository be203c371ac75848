#pragma once
// The lake: a walk for 1 energy; mostly a calmer mood, sometimes a chance meeting.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Qingyanghumain : public Behaviour {
 public:
  explicit Qingyanghumain(Context& cx);
  void opened() override;
  void update() override;

  Element& SanbuButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& Sanbu1Text;
  Element& Sanbu2Text;
  Element& Sanbu3Text;
  Element& Sanbu4Text;
  Element& Sanbu5Text;
  Element& MeijingleText;
  Element& FengxiaoImage;
  Element& XuelingImage;
  Element& QinyiImage;
  Element& QinyuImage;
  int32_t index = 0;

 private:
  // The draws up to `last` (from the previous row's on) show this picture and message
  // and raise this field by 1.
  struct Walk {
    int32_t last;
    Element* picture;  // null for a walk alone
    Element* message;
    int32_t PlayerState::*raised;
  };
  void onSanbu();
  Location loc_;
  std::array<Walk, 6> walks_;
};

}  // namespace cy
