#pragma once
// The talent agency: signing as an entertainer, then practice, engagements and dates with
// Fengxiao. Each message returns to the button set it came from.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Shiwusuomain : public Behaviour {
 public:
  explicit Shiwusuomain(Context& cx);
  void opened() override;
  void update() override;

  Element& QianyueyirenButton;
  Element& ZhaofengxiaoButton;
  Element& FanhuiButton;
  Element& WaichuhuodongButton;
  Element& LianxishiButton;
  Element& ZhaofengxiaoyuehuiButton;
  Element& YimengImage;
  Element& YimengtouImage;
  Element& FengxiaoImage;
  Element& FengxiaotouImage;
  Element& ShijianPanel;
  Element& MeijingleText;
  Element& MeiqianleText;
  Element& QianyueyirenText;
  Element& QianyueshibaiText;
  Element& ZhaofengxiaoText;
  Element& LianxishiText;
  Element& Waichuhuodong1Text;
  Element& Waichuhuodong2Text;
  Element& Waichuhuodong3Text;
  Element& ZhaofengxiaoyuehuiText;
  Element& Zhaofengxiaoyuehui2Text;
  Element& BeiyuyueText;
  int32_t index = 0;

 private:
  void onQianyueyiren();
  void onZhaofengxiao();
  void onLianxishi();
  void onWaichuhuodong();
  void onZhaofengxiaoyuehui();
  void setUnsigned(bool on);
  void setSigned(bool on);
  void hideMessage();
  Location loc_;
};

}  // namespace cy
