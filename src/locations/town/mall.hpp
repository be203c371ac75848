#pragma once
// The shopping mall: three goods for 500 each, and wandering, which may meet a heroine.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Tshangchengmain : public Behaviour {
 public:
  explicit Tshangchengmain(Context& cx);
  void opened() override;
  void update() override;

  Element& QigehetaoButton;
  Element& XiangshuiButton;
  Element& XianhuaButton;
  Element& SuibianguangguangButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& FengxiaoImage;
  Element& XuelingImage;
  Element& QinyiImage;
  Element& QinyuImage;
  Element& YimengtouImage;
  Element& FengxiaoTouImage;
  Element& XuelingtouImage;
  Element& QinyitouImage;
  Element& PeiButton;
  Element& BupeiButton;
  Element& MeijingleText;
  Element& MeiqianleText;
  Element& Suibianguangguang1;
  Element& Suibianguangguang2;
  Element& Suibianguangguang3;
  Element& Suibianguangguang4;
  Element& QigehetouText;
  Element& XiangshuiText;
  Element& XianhuaText;
  Element& Fengxiao_TshangchengText;
  Element& Xueling_TshangchengText;
  Element& Qinyi_TshangchengText;
  Element& ZuozheImage;
  Element& ZuozhetouImage;
  Element& ZuozheText;
  int32_t index = 0;
  int32_t ouyu = 0;

 private:
  struct Good {
    int32_t PlayerState::*field;  // what the good raises
    int32_t gain;
    bool tiring;  // costs energy once a company is founded
    Element* text;
  };
  // A heroine who can be met: her pictures, meeting message and shopping message.
  struct Heroine {
    int32_t PlayerState::*love;
    Element* full;
    Element* head;
    Element* meeting;
    Element* shopping;
  };
  void buy(const Good& g);
  void onSuibianguangguang();
  void meet(int32_t who);
  void onPei();
  void onBupei();
  void setMainButtons(bool on);
  void hideMeeting();
  void hideHeroines();
  Good qigehetao_, xiangshui_, xianhua_;
  Heroine heroines_[3];  // ouyu 1, 2, 3
  Location loc_;
};

}  // namespace cy
