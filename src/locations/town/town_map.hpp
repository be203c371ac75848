#pragma once
// The town map: a button for every place, the campus (on school turns) and home.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

// Turns on which the campus is closed.
bool campusClosed(int32_t time);

class Mapmain : public Behaviour {
 public:
  explicit Mapmain(Context& cx);
  void opened() override;
  void update() override;
  void lateUpdate() override;

  Element& YiyuanButton;
  Element& QingyanghuButton;
  Element& DaDyingyuanButton;
  Element& HuijiaButton;
  Element& FXyinhangButton;
  Element& TangtangKTVButton;
  Element& SdaxueButton;
  Element& TshangchengButton;
  Element& ChuangyezhongxinButton;
  Element& ShiwusuoButton;
  Element& FulicaipiaoButton;
  Element& YouleyuanButton;
  Element& JianshenfangButton;
  Element& PeixunzhongxinButton;
  Element& KcanguanButton;
  Element& MenuNode;
  Element& ShijianPanel;
  Element& MeikaixueText;
  int32_t index = 0;

 private:
  void setMapControls(bool on);
  void onCampus();
  Location loc_;
};

}  // namespace cy
