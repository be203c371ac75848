#include "story/standing.hpp"

#include <algorithm>

#include "screens/terms.hpp"

namespace cy {

int leadingHeroine(const PlayerState& st) {
  const int32_t f = st.love_fengxiao, x = st.love_xueling, q = st.love_qinyi;
  const int32_t best = std::max({f, x, q});
  if (best <= 0) return -1;
  if (f == best) return 0;
  if (q == best) return 2;
  return 1;
}

std::array<HeroineStanding, 3> standing(const PlayerState& st) {
  std::array<HeroineStanding, 3> out = {{{st.love_fengxiao, st.qinyu_love_fengxiao},
                                         {st.love_xueling, st.qinyu_love_xueling},
                                         {st.love_qinyi, st.qinyu_love_qinyi}}};
  if (int lead = leadingHeroine(st); lead >= 0) out[static_cast<size_t>(lead)].lead = true;
  return out;
}

std::string loveText(const HeroineStanding& h) { return "♥ " + std::to_string(h.love); }

bool rivalThreat(const HeroineStanding& h) { return h.rival > h.love || (h.rival == h.love && h.rival > 0); }

std::string rivalText(const HeroineStanding& h) {
  std::string s = std::string(terms::kQinyu) + " " + std::to_string(h.rival);
  if (h.rival > h.love)
    s += " 领先";
  else if (rivalThreat(h))
    s += " 追平";
  return s;
}

}  // namespace cy
