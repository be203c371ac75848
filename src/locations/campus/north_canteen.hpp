#pragma once
// The north canteen: club dinners by invitation and a part-time job.
#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Beishitangmain : public Behaviour {
 public:
  explicit Beishitangmain(Context& cx);
  void opened() override;
  void update() override;

  Element& ShetuanjucanButton;
  Element& JianzhiButton;
  Element& ShijianPanel;
  Element& MeijingleText;
  Element& FanhuiButton;
  Element& MeiqianleText;
  Element& MeiyouyaoqingText;
  Element& JieshouyaoqingText;
  Element& YimengImage;
  Element& JianzhibudabiaoText;
  Element& JianzhibucuoText;
  Element& JianzhiyibanText;
  Element& JianzhihenhaoText;
  bool index = false;

 private:
  void begin();
  void onShetuanjucan();
  void onJianzhi();
  Location loc_;
};

}  // namespace cy
