// A button's second line says what its row of the table takes and needs, and what it gives;
// the parts the player lacks now are marked; a long press's card tells the whole row.
#include "screens/price_label.hpp"

#include <gtest/gtest.h>

#include "state/calendar.hpp"

namespace cy {
namespace {

using namespace field;

TEST(PriceLabel, SaysWhatTheRowTakesAndNeedsInThePlayersWords) {
  struct Case {
    Offer offer;
    const char* label;
  } cases[] = {
      {Offer("A", {pay(power, 2, "M"), pay(money, 100, "Q")}, {}, {{"T"}}), "体力-2 金钱-100"},
      {Offer("A", {gate(meili, Op::Lt, 100, "S")}, {}, {{"T"}}), "需魅力100"},
      // A gate no higher than what the action takes goes without saying.
      {Offer("A", {gate(power, Op::Le, 3, "M"), gate(money, Op::Lt, 500, "Q")}, {{power, -4}, {money, -500}},
             {{"T"}}),
       "体力-4 金钱-500"},
      {Offer("A", {gate(money, Op::Lt, 500, "Q"), pay(power, 2, "M")}, {{money, -100}}, {{"T"}}),
       "体力-2 金钱-100 需500元"},
      {Offer("A", {pay(power, 2, "M"), gate(tech, Op::Lt, 15, "J"), gate(meili, Op::Lt, 15, "J")}, {},
             {{"T"}}),
       "体力-2 需技能、魅力15"},
      // Needs in a row share one 需.
      {Offer("A", {gate(tech, Op::Lt, 16, "J"), gate(meili, Op::Lt, 20, "J")}, {}, {{"T"}}),
       "需技能16、魅力20"},
      {Offer("A", {pay(money, 10000, "Q")}, {}, {{"T"}}), "金钱-1万"},
      {Offer("A", {gate(food, Op::Ge, kMealsPerTurn, "C")}, {{money, -200}}, {{"T"}}),
       "金钱-200 每回合限3顿"},
      {Offer("A", {gate(guaguale, Op::Ge, 1, "G"), pay(power, 1, "M")}, {}, {{"T"}}), "体力-1 每回合一次"},
      {Offer("A", {gate(time, Op::Lt, 28, "Z")}, {}, {{"T"}}), "大二起"},
      {Offer("A", {gate(love_xueling, Op::Le, 4, "J")}, {}, {{"T"}}), "需好感5"},
      // A cure needs its illness: the button's name says so.
      {Offer("A", {gate(ganmao, Op::Eq, 0, "N"), pay(money, 200, "Q")}, {}, {{"T"}}), "金钱-200"},
      // What only some outcomes take is not a price.
      {Offer("A", {}, {}, {{"T1", {{money, -500}}}, {"T2"}}).drawing(9), ""},
  };
  for (auto& c : cases) EXPECT_EQ(priceLabel(c.offer), c.label);
}

bool nobodyClose(const PlayerState& s) { return s.love_fengxiao < 5 && s.love_qinyi < 5; }

PlayerState player(int32_t power, int32_t money) {
  PlayerState s;
  s.power = power;
  s.money = money;
  s.tech = s.meili = 20;
  return s;
}

// Both lines at a state where every check passes: the one outcome as it is; a draw's likeliest
// band with how the others lie from it; what a handler picks, at this state.
TEST(PriceLabel, TheSecondLineSaysWhatTheRowGives) {
  PlayerState rich = player(5, 5000);
  PlayerState behind = rich;  // the rival is closer to her
  behind.qinyu_love_fengxiao = 10;
  const Pick rival = [](const PlayerState& s, int32_t r) -> size_t {
    return r == 4 && s.qinyu_love_fengxiao > s.love_fengxiao ? 0 : 1;
  };
  struct Case {
    const char* what;
    Offer offer;
    PlayerState st;
    const char* line;
  } cases[] = {
      {"fixed: gains first, then losses, in the table's order",
       Offer("A", {pay(power, 1, "M")}, {{heart, -1}, {meili, 1}}, {{"T"}}), rich, "体力-1\n魅力+1 心情-1"},
      {"drawn: the likeliest band, better and worse ones beside it",
       Offer("A", {pay(power, 1, "M"), pay(money, 200, "Q")}, {},
             tenths({"T3", {{heart, -2}}}, {"T2", {{tech, 4}, {heart, 1}}}, {"T1", {{tech, 2}, {heart, -1}}}))
           .drawing(9),
       rich, "体力-1 金钱-200\n技能+2 心情-1 · 时好时坏"},
      {"drawn: a loss that may turn into a win is no price",
       Offer("A", {gate(guaguale, Op::Ge, 1, "G"), pay(power, 1, "M"), gate(money, Op::Lt, 50, "Q")},
             {{guaguale, 1}},
             {{"T1", {{money, 200}}, 1}, {"T2", {{money, 50}}, 4}, {"T3", {{money, -50}}, 9}})
           .drawing(9),
       rich, "体力-1 每回合一次 需50元\n金钱-50 · 有时更好"},
      {"drawn: the others meet someone",
       Offer("A", {pay(power, 1, "M")}, {},
             {{"S2", {{love_fengxiao, 1}}, 0}, {"S1", {{heart, 1}}, 6}, {"S5", {{love_qinyu, 1}}, 9}})
           .drawing(9),
       rich, "体力-1\n心情+1 · 有时偶遇"},
      {"picked at this state: one of two, the other named",
       Offer("A", {pay(power, 1, "M")}, {}, {{"X", {{love_xueling, 1}}}, {"Y", {{tech, 1}}}})
           .drawing(9)
           .picking([](const PlayerState&, int32_t r) -> size_t { return r <= 5 ? 0 : 1; }),
       rich, "体力-1\n雪凌好感+1 · 或技能+1"},
      {"picked at this state: certain, so its energy is a cost",
       Offer("A", {gate(power, Op::Lt, 3, "M")}, {},
             {{"B", {{power, -1}, {heart, -1}}},
              {"F", {{love_fengxiao, 1}, {power, -3}, {heart, 1}, {money, 100}}}})
           .drawing(4)
           .picking(rival),
       rich, "体力-3\n枫晓好感+1 心情+1 金钱+100"},
      // Stood up costs less energy and gives nothing: neither better nor worse.
      {"picked at this state: too long with its mark, which goes after the cost",
       Offer("A", {gate(power, Op::Lt, 3, "M")}, {},
             {{"B", {{power, -1}, {heart, -1}}},
              {"F", {{love_fengxiao, 1}, {power, -3}, {heart, 1}, {money, 100}}}})
           .drawing(4)
           .picking(rival),
       behind, "体力-3 · 有时不同\n枫晓好感+1 心情+1 金钱+100"},
      {"a fee per point of charm, at this charm; too long, its range",
       Offer("A", {pay(power, 5, "M")}, {{heart, 1}, {meili, 2}},
             tenths({"W3", {{money, 10, meili}}}, {"W2", {{money, 60, meili}}}, {"W1", {{money, 30, meili}}}))
           .drawing(9),
       rich, "体力-5\n金钱+200~1200 心情+1 魅力+2"},
      {"the handler picks whom to take: an affection each gives alike",
       Offer("A", {gate(power, Op::Le, 3, "M"), gate(money, Op::Lt, 1000, "Q")},
             {{power, -4}, {heart, 5}, {money, -1000}},
             {{"F", {{love_fengxiao, 5}}}, {"Q", {{love_qinyu, 5}, {qinyu_love_qinyi, -2}}}})
           .inCode(),
       rich, "体力-4 金钱-1000\n心情+5 好感+5"},
      {"the handler gives more than the table says",
       Offer(
           "A",
           {pay(money, 500, "Q"), rule(nobodyClose, "nobody close", "R", "需有人好感5"), pay(power, 2, "M")},
           {{heart, 3}}, {{"T"}})
           .inCode("好友好感+1"),
       [] {
         PlayerState s = player(5, 5000);
         s.love_qinyi = 5;
         return s;
       }(),
       "体力-2 金钱-500 需有人好感5\n心情+3 · 好友好感+1"},
      {"a meal that gives nothing else", Offer("A", {pay(money, 50, "Q")}, {{food, 1}}, {{"T"}}), rich,
       "金钱-50\n算一顿饭"},
  };
  for (auto& c : cases) {
    OfferLine l = offerLine(c.offer, c.st);
    EXPECT_EQ(l.text, c.line) << c.what;
    EXPECT_EQ(l.unavailable, "") << c.what;
    EXPECT_TRUE(l.unmet.empty()) << c.what;
  }
}

// What the player lacks now: marked in the line (the byte span of its part), and said in words.
TEST(PriceLabel, WhatThePlayerLacksIsMarkedAndSaid) {
  const Offer tutor("A", {pay(power, 1, "M"), pay(money, 200, "Q")}, {}, {{"T", {{tech, 2}}}});
  const Offer sign("A", {gate(meili, Op::Lt, 100, "S")}, {{love_fengxiao, 10}}, {{"T"}});
  const Offer scratch("A", {gate(guaguale, Op::Ge, 1, "G"), pay(power, 1, "M")}, {{guaguale, 1}}, {{"T"}});
  const Offer meal("A", {pay(money, 100, "Q"), gate(food, Op::Ge, kMealsPerTurn, "C")},
                   {{food, 1}, {heart, 1}}, {{"T"}});
  const Offer cure("A", {pay(money, 200, "Q"), gate(ganmao, Op::Eq, 0, "N")}, {setTo(ganmao, 0)}, {{"T"}});
  PlayerState played = player(5, 5000);
  played.guaguale = 1;
  PlayerState full = player(5, 5000);
  full.food = 3;
  struct Case {
    const char* what;
    const Offer& offer;
    PlayerState st;
    std::vector<std::string> marked;
    const char* reason;
  } cases[] = {
      {"money", tutor, player(5, 199), {"金钱-200"}, "需200元"},
      {"energy", tutor, player(0, 5000), {"体力-1"}, "需体力1"},
      {"both", tutor, player(0, 0), {"体力-1", "金钱-200"}, "需体力1，需200元"},
      {"a threshold", sign, player(5, 5000), {"需魅力100"}, "需魅力100"},
      {"once a turn, used", scratch, played, {"每回合一次"}, "本回合已买过"},
      {"meals full", meal, full, {"每回合限3顿"}, "本回合已吃3顿"},
      {"a cure without the illness: said only now", cure, player(5, 5000), {"没有感冒"}, "没有感冒"},
  };
  for (auto& c : cases) {
    OfferLine l = offerLine(c.offer, c.st);
    EXPECT_EQ(l.unavailable, c.reason) << c.what;
    std::vector<std::string> marked;
    for (const TextSpan& s : l.unmet) marked.push_back(l.text.substr(s.at, s.size));
    EXPECT_EQ(marked, c.marked) << c.what << ": " << l.text;
    EXPECT_NE(unmetChecks(c.offer, c.st), 0u) << c.what;
  }
  // Met, nothing marked: the cure for a cold.
  PlayerState ill = player(5, 5000);
  ill.ganmao = 1;
  EXPECT_EQ(offerLine(cure, ill).text, "金钱-200");
  EXPECT_EQ(unmetChecks(cure, ill), 0u);
}

TEST(PriceLabel, TheCardTellsTheWholeRow) {
  const Offer tutor(
      "A", {pay(power, 1, "M"), pay(money, 200, "Q")}, {},
      tenths({"T3", {{heart, -2}}}, {"T2", {{tech, 4}, {heart, 1}}}, {"T1", {{tech, 2}, {heart, -1}}}));
  Offer drawn = Offer(tutor).drawing(9);
  EXPECT_EQ(offerCard(drawn, player(5, 5000)),
            "花费：体力-1 金钱-200\n结果（随机）：\n70%  技能+2 心情-1\n20%  技能+4 心情+1\n10%  心情-2");
  EXPECT_EQ(offerCard(drawn, player(5, 100)),
            "花费：体力-1 金钱-200\n结果（随机）：\n70%  技能+2 心情-1\n20%  技能+4 心情+1\n10%  "
            "心情-2\n现在还不行：需200元");
  // A lottery of a thousand: the bands' chances to a tenth; a meeting's events and needs.
  const Offer lottery =
      Offer("A", {gate(shuangseqiu, Op::Ge, 1, "M"), gate(money, Op::Lt, 50, "Q")}, {{shuangseqiu, 1}},
            {{"S1", {{money, 100000}}, 0}, {"S2", {{money, 1000}}, 20}, {"S3", {{money, -50}}, 999}})
          .drawing(999);
  EXPECT_EQ(offerCard(lottery, player(5, 5000)),
            "条件：每回合一次，需50元\n结果（随机）：\n97.9%  金钱-50\n2%  金钱+1000\n0.1%  金钱+10万");
  const Offer dinner("A", {pay(power, 2, "M"), gate(shetuanjucan, Op::Eq, 0, "N")},
                     {{food, 2}, {tech, 5}, {shetuanjucan, -1}}, {{"T"}});
  EXPECT_EQ(offerCard(dinner, player(5, 5000)),
            "条件：凭聚餐邀请\n花费：体力-2\n结果：技能+5 算两顿饭 用掉聚餐邀请\n现在还不行：还没有聚餐邀请");
}

}  // namespace
}  // namespace cy
