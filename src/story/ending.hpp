#pragma once
// The ending: the career page, the love page, then the closing line or the rival's page.
#include <cstdint>
#include <string>

#include "platform/host.hpp"
#include "state/player_state.hpp"
#include "story/collection.hpp"

namespace cy {

// The career text for the skill, charm and final money, and whether signed as an entertainer.
std::string careerEnding(int32_t qianyueyiren, int32_t tech, int32_t meili, int32_t money);
// The final money: money + savings + the company's payout.
int32_t finalMoney(const PlayerState& st);

class Jiejumain : public Behaviour {
 public:
  explicit Jiejumain(Context& cx);
  void created() override;
  void opened() override;
  void update() override;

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
  Element& ShijianPanel;
  Element& Jieju1Text;
  Element& NextButton;
  Element& HuibiaotiButton;  // the rival page's way back to the title
  Element& ShoucangButton;   // the last page's way to the endings collection
  PlayerState st;
  int32_t Jieju1 = 0;
  int32_t yidex = 1;
  int32_t qindex = 0;
  int32_t index = 0;

 private:
  void onNext();
  void lovePage();
  void lastPage();
  void showHeroine(Element& full, Element& head, const char* text);
  // The page just shown goes into the endings collection.
  void remember(EndingEntry::Group group, bool signedUp = false);

  Context& cx_;
};

}  // namespace cy
