#pragma once
// The KTV: singing alone, or an outing with every friend who likes the protagonist enough.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class TangtangKTVmain : public Behaviour {
 public:
  explicit TangtangKTVmain(Context& cx);
  void opened() override;
  void update() override;

  Element& YimengImage;
  Element& YimengtouImage;
  Element& XuelingImage;
  Element& XuelingtouImage;
  Element& FengxiaoImage;
  Element& FengxiaotouImage;
  Element& QinyiImage;
  Element& QinyitouImage;
  Element& QinyuImage;
  Element& QinyutouImage;
  Element& YaoqingxiangxiText;
  Element& YaoqingButton;
  Element& PhoneButton;
  Element& ZijichangButton;
  Element& FanhuiButton;
  Element& MeijingleText;
  Element& MeiqianleText;
  Element& RenyuanchaText;
  Element& ZijichangText;
  Element& ShijianPanel;
  Element& Yaoqing1Text;
  int32_t index = 0;

 private:
  // A friend who can come along: affection, the name in the guest text, the picture.
  struct Guest {
    int32_t PlayerState::*love;
    const char* name;
    Element* full;
  };
  void onYaoqing();
  void onZijichang();
  void refuse(Element& text);
  void setMainButtons(bool on);
  Guest guests_[4];
  Location loc_;
};

}  // namespace cy
