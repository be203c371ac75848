#pragma once
// The amusement park: dates by the protagonist's invitation or by answering one.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Youleyuanmain : public Behaviour {
 public:
  explicit Youleyuanmain(Context& cx);
  void opened() override;
  void update() override;

  Element& YaoqingyuehuiButton;
  Element& YingyaoButton;
  Element& PhoneButton;
  Element& FanhuiButton;
  Element& YaoqingshuiButton;
  Element& FengxiaoButton;
  Element& XuelingButton;
  Element& QinyiButton;
  Element& QinyuButton;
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
  Element& MeijingleText;
  Element& MeiqianleText;
  Element& RenyuanchaText;
  Element& MeiyaoqingText;
  Element& Fengxiao_jujue;
  Element& Xueling_jujue;
  Element& Qinyi_jujue;
  Element& Qinyu_jujue;
  Element& Yaoqing_fengxiao;
  Element& Yaoqing_xueling;
  Element& Yaoqing_qinyi;
  Element& Yaoqing_qinyu;
  Element& Yingyao_fengxiao;
  Element& Yingyao_xueling;
  Element& Yingyao_qinyi;
  Element& Yingyao_qinyu;
  Element& Guoqingjie_fengxiao;
  Element& Guoqingjie_xueling;
  Element& Guoqingjie_qinyi;
  Element& Guoqingjie_qinyu;
  Element& Guoqingjie_fengxiao2;
  Element& Guoqingjie_xueling2;
  Element& Guoqingjie_qinyi2;
  Element& Guoqingjie_qinyu2;
  int32_t index = 0;
  int32_t findex = 0;

 private:
  // One character of the choice group, with the messages of its three outcomes.
  struct Partner {
    int32_t PlayerState::*love;
    int32_t PlayerState::*youleyuan;  // pending invitations from this character
    Element* full;
    Element* head;
    Element* accepted;
    Element* refused;
    Element* answered;
    bool rival;  // a date with Qinyu costs him affection with the heroines
  };
  void onYaoqingyuehui();
  void onYingyao();
  void choose(const Partner& p);
  void date(const Partner& p);
  void message(Element& text);
  void setMainButtons(bool on);
  Partner partners_[4];
  Location loc_;
};

}  // namespace cy
