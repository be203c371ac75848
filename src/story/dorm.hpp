#pragma once
// The dorm: the hub of every turn, where the turn ends and the calendar events come up.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Gamemain : public Behaviour {
 public:
  explicit Gamemain(Context& cx);
  void opened() override;
  void update() override;

  Element& SleepButton;
  Element& PhoneButton;
  Element& WaichuButton;
  Element& ShijianPanel;
  Element& SleepText;
  Element& MenuNode;
  Element& Xuanban;
  Element& Qingrenjiedaole;
  Element& Qimokaoshi;
  Element& Xueshenghuinaxin;
  Element& Guoqingjie;
  Element& YimengImage;
  Element& YimengtouImage;
  Element& FengxiaoImage;
  Element& XuelingImage;
  Element& QinyiImage;
  Element& QinyuImage;
  Element& FengxiaotouImage;
  Element& XuelingtouImage;
  Element& QinyitouImage;
  Element& QinyutouImage;
  Element& FengxiaoButton;
  Element& XuelingButton;
  Element& QinyiButton;
  Element& QingrenjiedaoleButton;
  Element& HaoyaButton;
  Element& BuxingButton;
  Element& WenhaoButton;
  Element& Fengxiao_qingrenjieText;
  Element& Xueling_qingrenjieText;
  Element& Qinyi_qingrenjieText;
  Element& MeimaihuaText;
  Element& Fengxiao_yurenjieText;
  Element& Xueling_yurenjieText;
  Element& Qinyi_yurenjieText;
  Element& Yurenjie1Text;
  bool judge = false;

 private:
  // What the calendar and the two choices need of one heroine.
  struct Heroine {
    Element& button;
    Element& image;
    Element& tou;
    Element& qingrenjieText;
    Element& yurenjieText;
    int32_t PlayerState::*love;
  };

  void onSleep();
  void onFlowers(const Heroine& h);
  void onAnswer();
  void dismiss();
  void hideHub();
  int32_t prankHeroine() const;  // 1 Fengxiao, 2 Xueling, 3 Qinyi
  void calendarClassChoice();
  void calendarExam();
  void calendarValentine();
  void calendarUnion();
  void calendarAprilFools();
  void calendarNationalDay();

  Location loc_;
  std::array<Heroine, 3> heroines_;
};

}  // namespace cy
