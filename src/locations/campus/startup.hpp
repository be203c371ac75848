#pragma once
// The startup center: founding a company, then investing in it and collecting a dividend
// once per turn. `index` is the screen's mode rather than a plain dismiss flag.
#include <string>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Chuangyezhongxinmain : public Behaviour {
 public:
  explicit Chuangyezhongxinmain(Context& cx);
  void opened() override;
  void update() override;

  Element& KaigongsiButton;
  Element& FanhuiButton;
  Element& ZhuziButton;
  Element& LingqufenhongButton;
  Element& QuedingButton;
  Element& QuanbuzhuziButton;
  Element& Zhuzijine;
  Element& KaigongsishibaiText;
  Element& KaigongsichenggongText;
  Element& ZhuzichenggongText;
  Element& ZhuzishibaiText;
  Element& LingquchenggongText;
  Element& LingqushibaiText;
  Element& ShijianPanel;
  Element& YimengImage;
  // 0 founding menu or a company message, 1 founding refused, 2 company menu, 3 amount entry.
  int32_t index = 0;
  std::string valueText = "0";
  std::string endValue = "0";
  int32_t result = 0;

 private:
  void ChangedValue(const std::string& value);
  void EndValue(const std::string& value);
  void onKaigongsi();
  void onLingqufenhong();
  void onZhuzi();
  void onQueding();
  void onQuanbuzhuzi();
  // Leaves the amount entry for a company message.
  void leaveEntry();
  void showCompanyMenu();
  Location loc_;
};

}  // namespace cy
