#pragma once
// The stadium: a workout, swimming and a stroll, 1 energy each, fixed outcomes.
#include <array>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Tiyuguanmain : public Behaviour {
 public:
  explicit Tiyuguanmain(Context& cx);
  void opened() override;
  void update() override;

  Element& JianshenButton;
  Element& YouyongButton;
  Element& SuibianzouzouButton;
  Element& FanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& JianshenText;
  Element& YouyongText;
  Element& SuibianzouzouText;
  Element& MeijingleText;
  Element& MeiqianleText;
  int32_t index = 0;

 private:
  // Every activity costs 1 energy besides these; a price of 0 means free.
  struct Activity {
    Element* button;
    int32_t price;
    Element* message;
    int32_t heart;
    int32_t meili;
  };
  void onActivity(const Activity& a);
  Location loc_;
  std::array<Activity, 3> activities_;
};

}  // namespace cy
