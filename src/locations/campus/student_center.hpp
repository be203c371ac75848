#pragma once
// The student center: joining the student union, union work and helping a club; every
// fifth help earns a club-dinner invitation.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Xueshengzhongxinmain : public Behaviour {
 public:
  explicit Xueshengzhongxinmain(Context& cx);
  void opened() override;
  void update() override;

  Element& JiaruxueshenghuiButton;
  Element& XueshenghuiButton;
  Element& ShetuanjucanButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& YimengtouImage;
  Element& XuelingImage;
  Element& XuelingtouImage;
  Element& MeijingleText;
  Element& MeiqianleText;
  Element& JiaruxueshenghuiText;
  Element& JiarushibaiText;
  Element& XueshenghuiText;
  Element& Xueshenghui2Text;
  Element& XueshenghuiXuelingText;
  Element& XueshenghuiXueling2Text;
  Element& ShetuanbangmangText;
  Element& ShetuanjucanText;
  Element& XueshenghuinaxinText;
  int32_t index = 0;

 private:
  void onJiaruxueshenghui();
  void onXueshenghui();
  void onShetuanjucan();
  // Hides the action buttons and brings up the panel; every handler starts so.
  void beginMessage();
  // The common keys and shetuanbangmang, which only this screen keeps.
  void save();
  int32_t Loadshetuanbangmang();
  Location loc_;
};

}  // namespace cy
