#include "locations/town/lottery.hpp"

#include "screens/roster.hpp"

namespace cy {

Fulicaipiaomain::Fulicaipiaomain(Context& cx)
    : GuagualeButton(cx.ui.button("GuagualeButton")),
      ShuangseqiuButton(cx.ui.button("ShuangseqiuButton")),
      fanhuiButton(cx.ui.button("fanhuiButton")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      ShuomingText(cx.ui.get("ShuomingText")),
      Guaguale1Text(cx.ui.get("Guaguale1Text")),
      Guaguale2Text(cx.ui.get("Guaguale2Text")),
      Guaguale3Text(cx.ui.get("Guaguale3Text")),
      Shuangseqiu1Text(cx.ui.get("Shuangseqiu1Text")),
      Shuangseqiu2Text(cx.ui.get("Shuangseqiu2Text")),
      Shuangseqiu3Text(cx.ui.get("Shuangseqiu3Text")),
      MaiguoleText(cx.ui.get("MaiguoleText")),
      GuaguoleText(cx.ui.get("GuaguoleText")),
      MeijingleText(cx.ui.get("MeijingleText")),
      MeiqianleText(cx.ui.get("MeiqianleText")),
      guaguale_{&PlayerState::guaguale, &GuaguoleText, 9,
                {{1, &Guaguale1Text, 200}, {4, &Guaguale2Text, 50}, {9, &Guaguale3Text, -50}}},
      shuangseqiu_{&PlayerState::shuangseqiu, &MaiguoleText, 999,
                   {{0, &Shuangseqiu1Text, 100000},
                    {20, &Shuangseqiu2Text, 1000},
                    {999, &Shuangseqiu3Text, -50}}},
      loc_(cx, screen::kLottery) {}

void Fulicaipiaomain::opened() {
  loc_.open();
  GuagualeButton.onClick([this] { play(guaguale_); });
  ShuangseqiuButton.onClick([this] { play(shuangseqiu_); });
}

void Fulicaipiaomain::update() {
  loc_.refresh();
  if (index == 1 && loc_.pressed()) {
    showAll({&GuagualeButton, &fanhuiButton, &ShuangseqiuButton, &ShuomingText});
    hideAll({&YimengImage, &YimengtouImage, &GuaguoleText, &MaiguoleText, &MeijingleText,
             &MeiqianleText, &Guaguale1Text, &Shuangseqiu1Text, &Guaguale2Text, &Shuangseqiu2Text,
             &Guaguale3Text, &Shuangseqiu3Text});
    index = 0;
  }
}

// Both games: refused when played this turn, out of energy or under 50 in cash; otherwise
// the draw decides the net change of money.
void Fulicaipiaomain::play(const Game& g) {
  PlayerState& s = loc_.st;
  hideAll({&GuagualeButton, &fanhuiButton, &ShuangseqiuButton});
  showAll({&YimengImage, &YimengtouImage});
  ShuomingText.hide();
  if (s.*g.counter >= 1) {
    g.played->show();
  } else if (s.power <= 0) {
    MeijingleText.show();
  } else if (s.money < 50) {
    MeiqianleText.show();
  } else {
    const int32_t r = loc_.draw(0, g.highest);
    const Band* b = &g.bands.back();
    for (const Band& band : g.bands)
      if (r <= band.last) {
        b = &band;
        break;
      }
    b->text->show();
    s.money = wrapAdd(s.money, b->money);
    s.power = wrapSub(s.power, 1);
    s.*g.counter = wrapAdd(s.*g.counter, 1);
    loc_.save();
  }
  index = 1;
}

}  // namespace cy
