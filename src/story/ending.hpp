#pragma once
// The ending: the career page, the love page, then the closing line or the rival's page.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/host.hpp"
#include "state/player_state.hpp"
#include "story/collection.hpp"

namespace cy {

// One row of the career table: for whom (signed with the agency or not), and the bands of the
// final money, skill and charm that give it, each from (included) to (excluded).
struct CareerRow {
  const char* text;  // as the ending shows it
  bool signedUp;
  int64_t moneyFrom, moneyTo;
  int64_t techFrom, techTo;
  int64_t meiliFrom, meiliTo;

  bool holds(bool isSigned, int32_t tech, int32_t meili, int32_t money) const;
  int level() const;              // the N of "事业N级"
  std::string_view name() const;  // the text before its bracket: "人气歌手,小企业家"
};

// Every row: the 4 of a player who never signed, then the 18 of one who did. The ending screen,
// the endings collection and the dorm's goal read the same rows.
std::span<const CareerRow> careerRows();
const CareerRow& careerRow(int32_t qianyueyiren, int32_t tech, int32_t meili, int32_t money);
// The career text for the skill, charm and final money, and whether signed as an entertainer.
std::string careerEnding(int32_t qianyueyiren, int32_t tech, int32_t meili, int32_t money);

// The nearest better career ending on the player's side of the table (signed or not), in a
// line: what it takes and its name, "技能 300 → 普通学者（还差288）". Nearest: the fewest points
// short of its thresholds (money counted at the mall's 500 for 3 points), among the rows of a
// higher level whose upper bounds the player has not passed; the higher level on a tie. The top
// row says so.
std::string nearestGoal(const PlayerState& st);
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
