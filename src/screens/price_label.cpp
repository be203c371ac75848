#include "screens/price_label.hpp"

#include <vector>

namespace cy {
namespace {

// A gate in the player's words; "" where the button's own name says it (an illness to cure).
std::string need(const Check& c) {
  using namespace field;
  auto at = [&](int32_t least) { return std::to_string(least); };
  // The least value that passes a "refused below / at most" gate.
  int32_t least = c.op == Op::Lt ? c.value : c.op == Op::Le ? c.value + 1 : c.value;
  bool floor = c.op == Op::Lt || c.op == Op::Le;
  if (c.field == power && floor) return "需体力 " + at(least);
  if (c.field == money && floor) return "需" + at(least) + "元";
  if (c.field == meili && floor) return "需魅力 " + at(least);
  if (c.field == tech && floor) return "需技能 " + at(least);
  if (c.field == heart && floor) return "需心情 " + at(least);
  if ((c.field == love_fengxiao || c.field == love_xueling || c.field == love_qinyi || c.field == love_qinyu) &&
      floor)
    return "需好感 " + at(least);
  if (c.field == food && c.op == Op::Ge) return "每周限" + at(c.value) + "顿";
  if (c.field == guaguale || c.field == shuangseqiu || c.field == fenhong || c.field == buzhu) return "每周一次";
  if (c.field == shetuanjucan && c.op == Op::Eq) return "凭聚餐邀请";
  if (c.field == time && c.op == Op::Lt) {
    static const char* years[] = {"大一", "大二", "大三", "大四"};
    int32_t year = c.value / 25;
    if (year >= 0 && year < 4) return std::string(years[year]) + "起";
  }
  return {};
}

}  // namespace

std::string priceLabel(const Offer& offer) {
  std::string out;
  auto add = [&](const std::string& part) {
    if (part.empty()) return;
    if (!out.empty()) out += "  ";
    out += part;
  };
  int32_t energy = offer.energy(), price = offer.price();
  if (energy > 0) add("体力 -" + std::to_string(energy));
  // Round ten thousands read as 万, as on a price tag.
  if (price > 0) add("金钱 -" + (price % 10000 == 0 ? std::to_string(price / 10000) + "万" : std::to_string(price)));
  std::vector<const Check*> gates = offer.gates();
  // What it takes says what it needs: a gate no higher than the cost goes without saying.
  std::erase_if(gates, [&](const Check* g) {
    bool floor = g->op == Op::Lt || g->op == Op::Le;
    int32_t least = g->op == Op::Le ? g->value + 1 : g->value;
    return floor && ((g->field == field::power && least <= energy) || (g->field == field::money && least <= price));
  });
  // Skill and charm needed alike: one phrase.
  auto minOf = [&](Field f) -> const Check* {
    for (const Check* g : gates)
      if (g->field == f && g->op == Op::Lt) return g;
    return nullptr;
  };
  const Check* tech = minOf(field::tech);
  const Check* meili = minOf(field::meili);
  bool both = tech && meili && tech->value == meili->value;
  for (const Check* g : gates) {
    if (both && g == meili) continue;
    add(both && g == tech ? "需技能、魅力 " + std::to_string(g->value) : need(*g));
  }
  return out;
}

}  // namespace cy
