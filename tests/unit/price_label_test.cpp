// A button's second line says what its row of the table takes and needs.
#include <gtest/gtest.h>

#include "screens/price_label.hpp"

namespace cy {
namespace {

using namespace field;

TEST(PriceLabel, SaysWhatTheRowTakesAndNeedsInThePlayersWords) {
  struct Case {
    Offer offer;
    const char* label;
  } cases[] = {
      {Offer("A", {pay(power, 2, "M"), pay(money, 100, "Q")}, {}, {{"T"}}), "体力 -2  金钱 -100"},
      {Offer("A", {gate(meili, Op::Lt, 100, "S")}, {}, {{"T"}}), "需魅力 100"},
      // A gate no higher than what the action takes goes without saying.
      {Offer("A", {gate(power, Op::Le, 3, "M"), gate(money, Op::Lt, 500, "Q")}, {{power, -4}, {money, -500}}, {{"T"}}),
       "体力 -4  金钱 -500"},
      {Offer("A", {gate(money, Op::Lt, 500, "Q"), pay(power, 2, "M")}, {{money, -100}}, {{"T"}}),
       "体力 -2  金钱 -100  需500元"},
      {Offer("A", {pay(power, 2, "M"), gate(tech, Op::Lt, 15, "J"), gate(meili, Op::Lt, 15, "J")}, {}, {{"T"}}),
       "体力 -2  需技能、魅力 15"},
      {Offer("A", {gate(tech, Op::Lt, 16, "J"), gate(meili, Op::Lt, 20, "J")}, {}, {{"T"}}), "需技能 16  需魅力 20"},
      {Offer("A", {pay(money, 10000, "Q")}, {}, {{"T"}}), "金钱 -1万"},
      {Offer("A", {gate(food, Op::Ge, kMealsPerTurn, "C")}, {{money, -200}}, {{"T"}}), "金钱 -200  每周限3顿"},
      {Offer("A", {gate(guaguale, Op::Ge, 1, "G"), pay(power, 1, "M")}, {}, {{"T"}}), "体力 -1  每周一次"},
      {Offer("A", {gate(time, Op::Lt, 28, "Z")}, {}, {{"T"}}), "大二起"},
      {Offer("A", {gate(love_xueling, Op::Le, 4, "J")}, {}, {{"T"}}), "需好感 5"},
      // A cure needs its illness: the button's name says so.
      {Offer("A", {gate(ganmao, Op::Eq, 0, "N"), pay(money, 200, "Q")}, {}, {{"T"}}), "金钱 -200"},
      // What only some outcomes take is not a price.
      {Offer("A", {}, {}, {{"T1", {{money, -500}}}, {"T2"}}).drawing(9), ""},
  };
  for (auto& c : cases) EXPECT_EQ(priceLabel(c.offer), c.label);
}

}  // namespace
}  // namespace cy
