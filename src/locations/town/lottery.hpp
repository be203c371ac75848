#pragma once
// The welfare lottery: a scratch card and a double-colour-ball ticket, each once per turn.
#include <vector>

#include "platform/host.hpp"
#include "screens/location.hpp"

namespace cy {

class Fulicaipiaomain : public Behaviour {
 public:
  explicit Fulicaipiaomain(Context& cx);
  void opened() override;
  void update() override;

  Element& GuagualeButton;
  Element& ShuangseqiuButton;
  Element& fanhuiButton;
  Element& ShijianPanel;
  Element& YimengImage;
  Element& YimengtouImage;
  Element& ShuomingText;
  Element& Guaguale1Text;
  Element& Guaguale2Text;
  Element& Guaguale3Text;
  Element& Shuangseqiu1Text;
  Element& Shuangseqiu2Text;
  Element& Shuangseqiu3Text;
  Element& MaiguoleText;
  Element& GuaguoleText;
  Element& MeijingleText;
  Element& MeiqianleText;
  int32_t index = 0;

 private:
  // One prize band: draws up to `last` (inclusive) show `text` and change money by `money`.
  struct Band {
    int32_t last;
    Element* text;
    int32_t money;
  };
  struct Game {
    int32_t PlayerState::*counter;
    Element* played;  // already played this turn
    int32_t highest;  // draws run from 0 to highest
    std::vector<Band> bands;
  };
  void play(const Game& g);
  Game guaguale_;
  Game shuangseqiu_;
  Location loc_;
};

}  // namespace cy
