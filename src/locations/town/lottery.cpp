// The welfare lottery: a scratch card and the big draw, once each a turn.
#include "screens/offer.hpp"
#include "screens/roster.hpp"

namespace cy::places {
namespace {

// Both games: refused when played this turn, out of energy or under 50 in cash; otherwise the
// draw decides the net change of money.
Offer game(const char* button, Field played, const char* playedText, std::vector<Outcome> bands) {
  return Offer(button,
               {gate(played, Op::Ge, 1, playedText), pay(power, 1, "MeijingleText"),
                gate(money, Op::Lt, 50, "MeiqianleText")},
               {{played, 1}}, std::move(bands));
}

}  // namespace

// The explanation leaves with the buttons.
extern const Place lottery = {
    .offers{
        game("GuagualeButton", guaguale, "GuaguoleText",
             {{"Guaguale1Text", {{money, 200}}, 1},
              {"Guaguale2Text", {{money, 50}}, 4},
              {"Guaguale3Text", {{money, -50}}, 9}}),
        game("ShuangseqiuButton", shuangseqiu, "MaiguoleText",
             {{"Shuangseqiu1Text", {{money, 100000}}, 0},
              {"Shuangseqiu2Text", {{money, 1000}}, 20},
              {"Shuangseqiu3Text", {{money, -50}}, 999}}),
    },
    .entry = {screen::kLottery, "Fulicaipiaomain", {screen::kTownMap, "FulicaipiaoButton"}},
    .pages = {{"GuagualeButton", "fanhuiButton", "ShuangseqiuButton", "ShuomingText"}},
    .messages = {"YimengImage", "YimengtouImage", "GuaguoleText", "MaiguoleText", "MeijingleText",
                 "MeiqianleText", "Guaguale1Text", "Shuangseqiu1Text", "Guaguale2Text", "Shuangseqiu2Text",
                 "Guaguale3Text", "Shuangseqiu3Text"},
    .opening = {"YimengImage", "YimengtouImage"},
};

}  // namespace cy::places
