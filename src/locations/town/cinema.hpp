#pragma once
// The cinema: a film alone, or with whoever likes the protagonist enough; the rival may
// have taken the heroine already.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class DaDyingyuanmain : public Behaviour {
 public:
  explicit DaDyingyuanmain(Context& cx);
  void opened() override;
  void update() override;

  Element& YaoqinghaoyouButton;
  Element& ZijikanButton;
  Element& FanhuiButton;
  Element& PhoneButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& FengxiaoImage;
  Element& XuelingImage;
  Element& QinyiImage;
  Element& QinyuImage;
  Element& QinyuzuoImage;
  Element& FengxiaotouImage;
  Element& XuelingtouImage;
  Element& QinyitouImage;
  Element& QinyutouImage;
  Element& YimengtouImage;
  Element& YaoqingshuiImage;
  Element& FengxiaoButton;
  Element& XuelingButton;
  Element& QinyiButton;
  Element& QinyuButton;
  Element& RenyuanchaText;
  Element& FengxiaojujueText;
  Element& XuelingjujueText;
  Element& QinyijujueText;
  Element& QinyujujueText;
  Element& FengxiaoyijieduanText;
  Element& XuelingyijieduanText;
  Element& QinyiyijieduanText;
  Element& QinyuyijieduanText;
  Element& FengxiaoerjieduanText;
  Element& XuelingerjieduanText;
  Element& QinyierjieduanText;
  Element& QinyuerjieduanText;
  Element& YimengzijikanText;
  Element& MeiqianleText;
  Element& MeijingleText;
  Element& FengxiaobeiyaoqingText;
  Element& XuelingbeiyaoqingText;
  Element& QinyibeiyaoqingText;
  int32_t index = 0;

 private:
  // One invitable character: affection fields, pictures and messages.
  struct Guest {
    int32_t PlayerState::*love;
    int32_t PlayerState::*rivalLove;  // null for Qinyu
    Element* full;
    Element* head;
    Element* declines;
    Element* stageOne;
    Element* stageTwo;
    Element* invited;  // null for Qinyu
  };
  void onYaoqinghaoyou();
  void onHeroine(const Guest& g);
  void onQinyu();
  void onZijikan();
  // A message on the invite path: the phone goes, the panel and Yimeng come up.
  void inviteMessage(Element& text);
  void setMainButtons(bool on);
  Guest fengxiao_, xueling_, qinyi_, qinyu_;
  Location loc_;
};

}  // namespace cy
