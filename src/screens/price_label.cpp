#include "screens/price_label.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "screens/terms.hpp"
#include "state/wrap.hpp"

namespace cy {
namespace {
using namespace field;

constexpr const char* kGap = " ";  // between the parts of a line

using terms::yuan;

std::string signedAmount(Field f, int64_t v) {
  std::string n = f == money ? yuan(v < 0 ? -v : v) : std::to_string(v < 0 ? -v : v);
  return (v < 0 ? "-" : "+") + n;
}

// The fields a player reads, in the stat bar's order, then the heroines'; `good` says which way
// is better for the player (Qinyu's affection with a heroine is better low); `line` whether the
// button's short line names it (the card names them all). Their words are the terms'.
struct Word {
  Field field;
  int good;
  bool line;
  std::string_view name() const { return terms::wordOf(field); }
};
constexpr Word kWords[] = {
    {power, 1, true},
    {heart, 1, true},
    {tech, 1, true},
    {meili, 1, true},
    {money, 1, true},
    {love_fengxiao, 1, true},
    {love_xueling, 1, true},
    {love_qinyi, 1, true},
    {love_qinyu, 1, true},
    {qinyu_love_fengxiao, -1, false},
    {qinyu_love_xueling, -1, false},
    {qinyu_love_qinyi, -1, false},
};

// What an outcome does to a field that is no stat, in words ("" : nothing a player reads).
std::string event(Field f, int32_t before, int32_t after, bool line) {
  const int64_t d = int64_t{after} - before;
  if (d == 0) return {};
  if (f == shetuanjucan) return d > 0 ? "得聚餐邀请" : line ? "" : "用掉聚餐邀请";
  if (f == xianhua) return d > 0 ? "得到" + std::string(terms::kFlowers) : "";
  if (line) return {};
  if (f == food && d > 0)
    return "算" + (d == 1 ? std::string("一") : d == 2 ? std::string("两") : std::to_string(d)) + "顿饭";
  if (f == ganmao && after == 0) return "治好感冒";
  if (f == feiyan && after == 0) return "治好肺炎";
  if (f == jiaruxueshenghui && after > before) return "加入学生会";
  if (f == qianyueyiren && after > before) return "签约成为艺人";
  if (f == kaigongsi && after > before) return "公司开张";
  if ((f == youleyuan_fengxiao || f == youleyuan_xueling || f == youleyuan_qinyi || f == youleyuan_qinyu) &&
      d < 0)
    return "用掉她的邀约";
  return {};
}
constexpr Field kEvents[] = {food,
                             shetuanjucan,
                             xianhua,
                             ganmao,
                             feiyan,
                             jiaruxueshenghui,
                             qianyueyiren,
                             kaigongsi,
                             youleyuan_fengxiao,
                             youleyuan_xueling,
                             youleyuan_qinyi,
                             youleyuan_qinyu};

bool floorOp(Op op) { return op == Op::Lt || op == Op::Le; }
// The least value that passes a "refused below / at most" gate.
int32_t least(const Check& c) { return c.op == Op::Le ? wrapAdd(c.value, 1) : c.value; }

bool isLove(Field f) { return f == love_fengxiao || f == love_xueling || f == love_qinyi || f == love_qinyu; }
bool onceATurn(Field f) { return keptOf(f) == Kept::OnceATurn; }

std::string needOf(Field f, int32_t n) {
  const std::string need(terms::kNeed);
  if (f == money) return need + yuan(n) + std::string(terms::kYuan);
  for (const Word& w : kWords)
    if (w.field == f) return need + std::string(isLove(f) ? terms::kLove : w.name()) + std::to_string(n);
  return {};
}

// A check in the player's words: what the line says it needs ("" : the button's name says it),
// and what the line and the card say when it refuses.
struct Said {
  std::string need, lacking;
  std::string card = {};  // for the card when the line says nothing
};
Said said(const Check& c) {
  if (c.kind == Check::Rule)
    return {terms::fill(c.need), terms::fill(c.lacking.empty() ? c.need : c.lacking)};
  if (c.kind == Check::Pay) {
    std::string n = needOf(c.field, c.value);
    return {n, n};
  }
  const Field f = c.field;
  if (floorOp(c.op)) {
    std::string n = needOf(f, least(c));
    if (!n.empty()) return {n, n};
  }
  if (f == food && c.op == Op::Ge)
    return {terms::fill("每{turn}限") + std::to_string(c.value) + "顿",
            terms::fill("本{turn}已吃") + std::to_string(c.value) + "顿"};
  if (onceATurn(f) && c.op == Op::Ge)
    return {terms::fill("每{turn}一次"),
            terms::fill(f == buzhu || f == fenhong ? "本{turn}已领过" : "本{turn}已买过")};
  if (f == shetuanjucan && c.op == Op::Eq) return {"凭聚餐邀请", "还没有聚餐邀请"};
  if (f == ganmao && c.op == Op::Eq) return {"", "没有感冒", "得了感冒才治"};
  if (f == feiyan && c.op == Op::Eq) return {"", "没有肺炎", "得了肺炎才治"};
  if (f == time && c.op == Op::Lt) {
    static const char* years[] = {"大一", "大二", "大三", "大四"};
    int32_t year = c.value / 25;
    if (year >= 0 && year < 4) return {std::string(years[year]) + "起", std::string(years[year]) + "起"};
  }
  return {};
}

bool refuses(const Check& c, const PlayerState& st) {
  return c.kind == Check::Rule  ? c.rule(st)
         : c.kind == Check::Pay ? st.*c.field < c.value
                                : holds(st.*c.field, c.op, c.value);
}

// One part of the first line and the checks it speaks for.
struct Part {
  std::string text, lacking;
  uint64_t checks = 0;
  bool cost = false;  // what it takes, not what it needs
  std::string card = {};
};

// The row's own costs, and what its likeliest outcome takes beyond them.
std::vector<Part> costParts(const Offer& o, int32_t morePower = 0, int32_t moreMoney = 0) {
  std::vector<Part> parts;
  const int32_t energy = wrapAdd(o.energy(), morePower), price = wrapAdd(o.price(), moreMoney);
  auto bit = [&](const Check& c) { return uint64_t{1} << std::min<size_t>(&c - o.checks.data(), 63); };
  // What it takes says what it needs: a payment, and a gate no higher than the cost.
  auto cost = [&](Field f, int32_t amount, std::string_view name) {
    if (amount <= 0) return;
    Part p{std::string(name) + "-" + (f == money ? yuan(amount) : std::to_string(amount)), {}, 0};
    int32_t most = 0;
    for (const Check& c : o.checks) {
      if (c.field != f || c.kind == Check::Rule) continue;
      const bool covered = c.kind == Check::Pay || (floorOp(c.op) && least(c) <= amount);
      if (!covered) continue;
      p.checks |= bit(c);
      most = std::max(most, c.kind == Check::Pay ? c.value : least(c));
    }
    p.lacking = needOf(f, std::max(most, amount));
    p.cost = true;
    parts.push_back(std::move(p));
  };
  cost(power, energy, terms::kPower);
  cost(money, price, terms::kMoney);
  uint64_t covered = 0;
  for (const Part& p : parts) covered |= p.checks;
  // Skill and charm needed alike: one phrase.
  auto minOf = [&](Field f) -> const Check* {
    for (const Check& c : o.checks)
      if (c.kind == Check::Gate && c.field == f && c.op == Op::Lt) return &c;
    return nullptr;
  };
  const Check* t = minOf(tech);
  const Check* m = minOf(meili);
  const bool both = t && m && t->value == m->value;
  for (const Check& c : o.checks) {
    if (covered & bit(c)) continue;
    if (both && &c == m) continue;
    if (both && &c == t) {
      std::string n = std::string(terms::kNeed) + std::string(terms::kTech) + "、" +
                      std::string(terms::kMeili) + std::to_string(c.value);
      parts.push_back({n, n, bit(*t) | bit(*m)});
      continue;
    }
    Said s = said(c);
    parts.push_back({s.need, s.lacking, bit(c), false,
                     s.card.empty() ? s.need : s.card});  // an empty need shows only when it refuses
  }
  return parts;
}

const Word& wordOf(Field f) {
  for (const Word& w : kWords)
    if (w.field == f) return w;
  return kWords[0];
}

// An outcome as the player reads it: the change of each field it names, besides the costs the
// first line gives, and its events; how often it comes.
struct Result {
  std::vector<std::pair<Field, int64_t>> effects;
  std::vector<std::string> events, cardEvents;
  int64_t weight = 0;
  bool operator==(const Result& r) const { return effects == r.effects && cardEvents == r.cardEvents; }
};

Result resultOf(const Offer& o, size_t k, const PlayerState& st) {
  PlayerState s = st;
  for (const Check& c : o.checks)
    if (c.kind == Check::Pay) s.*c.field = wrapSub(s.*c.field, c.value);
  auto apply = [&s](const Change& c) {
    int32_t& v = s.*c.field;
    v = c.set ? c.amount : wrapAdd(v, c.per ? wrapMul(s.*c.per, c.amount) : c.amount);
  };
  for (const Change& c : o.outcomes[k].changes) apply(c);
  for (const Change& c : o.changes) apply(c);
  Result r;
  for (const Word& w : kWords) {
    int64_t d = int64_t{s.*w.field} - st.*w.field;
    if (w.field == power) d += o.energy();
    if (w.field == money) d += o.price();
    if (d != 0) r.effects.emplace_back(w.field, d);
  }
  // What it gives first, then what it costs, each in the table's order.
  auto rank = [&](Field f) {
    size_t i = 0;
    for (const auto* list : {&o.outcomes[k].changes, &o.changes})
      for (const Change& c : *list) {
        if (c.field == f) return i;
        ++i;
      }
    return i + static_cast<size_t>(&wordOf(f) - kWords);
  };
  std::stable_sort(r.effects.begin(), r.effects.end(), [&](const auto& a, const auto& b) {
    const bool ga = a.second * wordOf(a.first).good > 0, gb = b.second * wordOf(b.first).good > 0;
    return ga != gb ? ga : rank(a.first) < rank(b.first);
  });
  for (Field f : kEvents) {
    if (std::string e = event(f, st.*f, s.*f, true); !e.empty()) r.events.push_back(e);
    if (std::string e = event(f, st.*f, s.*f, false); !e.empty()) r.cardEvents.push_back(e);
  }
  return r;
}

// The effects in words; the one of `instead` says `insteadText`.
std::string effectsText(const Result& r, bool line, Field instead = nullptr,
                        const std::string& insteadText = {}) {
  std::string out;
  auto add = [&](const std::string& s) {
    if (s.empty()) return;
    if (!out.empty()) out += kGap;
    out += s;
  };
  for (const auto& [f, d] : r.effects)
    if (f == instead)
      add(insteadText);
    else if (!line || wordOf(f).line)
      add(std::string(wordOf(f).name()) + signedAmount(f, d));
  for (const std::string& e : line ? r.events : r.cardEvents) add(e);
  return out;
}

// Which way another outcome lies from the usual one: 1 better, -1 worse, 0 the same, 2 neither.
int compare(const Result& other, const Result& usual) {
  bool better = false, worse = false;
  for (const Word& w : kWords) {
    auto at = [&](const Result& r) {
      for (const auto& [f, d] : r.effects)
        if (f == w.field) return d * w.good;
      return int64_t{0};
    };
    const int64_t a = at(other), b = at(usual);
    better |= a > b;
    worse |= a < b;
  }
  if (better && worse) return 2;
  return better ? 1 : worse ? -1 : 0;
}

enum class Spread { Fixed, Drawn, Picked, Chosen };

// The outcomes a tap can bring at this state, alike ones merged, with their weights.
std::vector<Result> results(const Offer& o, const PlayerState& st, Spread& kind, int64_t& total) {
  std::vector<int64_t> weight(o.outcomes.size(), 0);
  if (o.pick) {
    kind = Spread::Picked;
    for (int32_t r = o.draw >= 0 ? 0 : -1; r <= std::max(o.draw, -1); ++r) {
      const size_t k = o.pick(st, r);
      if (k < weight.size()) ++weight[k];
    }
  } else if (o.draw >= 0) {
    kind = Spread::Drawn;
    int64_t from = 0;
    for (size_t i = 0; i < o.outcomes.size(); ++i) {
      const int64_t to =
          i + 1 == o.outcomes.size() ? int64_t{o.draw} : std::min<int64_t>(o.outcomes[i].upTo, o.draw);
      if (to >= from) weight[i] = to - from + 1;
      from = std::max(from, to + 1);
    }
  } else {
    kind = o.outcomes.size() == 1 ? Spread::Fixed : Spread::Chosen;
    std::fill(weight.begin(), weight.end(), 1);
  }
  std::vector<Result> out;
  total = 0;
  for (size_t k = 0; k < o.outcomes.size(); ++k) {
    if (weight[k] == 0) continue;
    Result r = resultOf(o, k, st);
    r.weight = weight[k];
    total += r.weight;
    auto same = std::find(out.begin(), out.end(), r);
    if (same != out.end())
      same->weight += r.weight;
    else
      out.push_back(std::move(r));
  }
  if (out.size() == 1 && kind != Spread::Chosen) kind = Spread::Fixed;
  return out;
}

std::string percent(int64_t n, int64_t total) {
  const int64_t tenths = (n * 1000 + total / 2) / total;
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10) s += "." + std::to_string(tenths % 10);
  return s + "%";
}

void join(std::string& out, const std::string& part, const char* gap = kGap) {
  if (part.empty()) return;
  if (!out.empty()) out += gap;
  out += part;
}

// The parts of the first line, written after one another; needs in a row share one 需
// ("需500元、体力2"). Calls back with each part's place in the text.
template <class F>
std::string costLine(const std::vector<Part>& parts, F placed) {
  std::string out;
  bool needing = false;
  for (const Part& p : parts) {
    if (p.text.empty()) continue;
    std::string_view t = p.text;
    const bool need = t.starts_with(terms::kNeed) && t.find("、") == std::string_view::npos;
    if (need && needing) {
      t.remove_prefix(terms::kNeed.size());
      out += "、";
    } else if (!out.empty()) {
      out += kGap;
    }
    placed(p, out.size(), t.size());
    out += t;
    needing = need;
  }
  return out;
}

// The second line, and what the likeliest outcome takes of energy and money beyond the row's
// own costs: the first line says that too.
struct Gain {
  std::string text, mark, range;  // the likeliest outcome, how the others differ, or all in a range
  std::string beyond;             // what the handler in code adds
  int32_t power = 0, money = 0;
  std::string line() const {
    std::string out = text;
    join(out, mark, out.empty() ? "" : " · ");
    join(out, beyond, out.empty() ? "" : " · ");
    return out;
  }
};

Gain gainOf(const Offer& o, const PlayerState& st) {
  Spread kind;
  int64_t total = 0;
  std::vector<Result> rs = results(o, st, kind, total);
  Gain g;
  std::string& out = g.text;
  if (kind == Spread::Chosen && !rs.empty()) {
    // The handler picks (whom to take along): what all of them give, and an affection each
    // gives alike.
    Result common;
    for (const auto& e : rs[0].effects) {
      bool everywhere = std::all_of(rs.begin(), rs.end(), [&](const Result& r) {
        return std::find(r.effects.begin(), r.effects.end(), e) != r.effects.end();
      });
      if (everywhere) common.effects.push_back(e);
    }
    out = effectsText(common, true);
    // Each raises one affection by the same amount: "好感+5".
    int64_t love = 0;
    bool alike = true;
    for (const Result& r : rs) {
      int64_t mine = 0, count = 0;
      for (const auto& e : r.effects)
        if (isLove(e.first) &&
            std::find(common.effects.begin(), common.effects.end(), e) == common.effects.end()) {
          mine = e.second;
          ++count;
        }
      alike = alike && count == 1 && mine > 0 && (love == 0 || mine == love);
      love = mine;
    }
    if (alike) join(out, std::string(terms::kLove) + "+" + std::to_string(love));
  } else if (!rs.empty()) {
    const Result* usual = &rs[0];
    for (const Result& r : rs)
      if (r.weight > usual->weight) usual = &r;
    // Energy the likeliest outcome spends is a cost; money only when nothing else can come (a
    // loss that may turn into a win is what the draw gives).
    Result shown = *usual;
    std::erase_if(shown.effects, [&](const std::pair<Field, int64_t>& e) {
      const bool cost = e.first == power || (e.first == money && rs.size() == 1);
      if (!cost || e.second >= 0 || e.second < INT32_MIN) return false;
      (e.first == power ? g.power : g.money) = static_cast<int32_t>(-e.second);
      return true;
    });
    out = effectsText(shown, true);
    // A meal that gives nothing else is still a meal.
    if (out.empty() && shown.effects.empty()) {
      PlayerState after = st;
      for (const Change& c : o.changes)
        if (c.field == food && !c.set && !c.per) after.food = wrapAdd(after.food, c.amount);
      out = event(food, st.food, after.food, false);
    }
    if (rs.size() > 1) {
      bool better = false, worse = false, apart = false, meeting = true;
      for (const Result& r : rs) {
        if (&r == usual) continue;
        const int c = compare(r, *usual);
        better |= c == 1;
        worse |= c == -1;
        apart |= c == 2 || c == 0;
        meeting =
            meeting && !r.effects.empty() &&
            std::all_of(r.effects.begin(), r.effects.end(), [](const auto& e) { return isLove(e.first); });
      }
      std::string mark = better && worse ? "时好时坏" : better ? "有时更好" : worse ? "有时更差" : "有时不同";
      if (apart && !better && !worse) {
        const Result& other = &rs[0] == usual ? rs[1] : rs[0];
        if (meeting)
          mark = "有时偶遇";
        else if (rs.size() == 2 && other.effects.size() + other.events.size() <= 1)
          mark = "或" + effectsText(other, true);
      }
      g.mark = mark;
      // Outcomes that differ in one amount only read as its range: "金钱+100~600".
      std::vector<Field> fields;
      for (const auto& e : rs[0].effects) fields.push_back(e.first);
      size_t differ = 0;
      Field varied = nullptr;
      bool sameFields = true;
      for (const Result& r : rs) {
        sameFields = sameFields && r.effects.size() == fields.size() && r.events == rs[0].events;
        for (size_t i = 0; sameFields && i < fields.size(); ++i) sameFields = r.effects[i].first == fields[i];
      }
      for (size_t i = 0; sameFields && i < fields.size(); ++i) {
        bool same = true;
        for (const Result& r : rs) same = same && r.effects[i].second == rs[0].effects[i].second;
        if (!same) {
          ++differ;
          varied = fields[i];
        }
      }
      const bool inShown = std::any_of(shown.effects.begin(), shown.effects.end(),
                                       [&](const auto& e) { return e.first == varied; });
      if (sameFields && differ == 1 && inShown) {
        int64_t lo = INT64_MAX, hi = INT64_MIN;
        for (const Result& r : rs)
          for (const auto& e : r.effects)
            if (e.first == varied) lo = std::min(lo, e.second), hi = std::max(hi, e.second);
        Result ranged = shown;
        for (auto& e : ranged.effects)
          if (e.first == varied) e.second = 0;
        std::string range = std::string(wordOf(varied).name()) + signedAmount(varied, lo) + "~" +
                            (lo < 0 ? signedAmount(varied, hi) : signedAmount(varied, hi).substr(1));
        g.range = effectsText(ranged, true, varied, range);
      }
    }
  }
  g.beyond = terms::fill(o.beyond);
  return g;
}

// How wide a line is set at the badge's 20 px, near enough to choose between wordings (the
// window's test measures the real font).
int widthAt20(std::string_view s) {
  int w = 0;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    w += n >= 3 ? 20 : n == 2 || b == ' ' ? 5 : b == '-' ? 6 : 11;
    i += n;
  }
  return w;
}

}  // namespace

std::string priceLabel(const Offer& offer) {
  return costLine(costParts(offer), [](const Part&, size_t, size_t) {});
}

std::string gainLabel(const Offer& o, const PlayerState& st) { return gainOf(o, st).line(); }

uint64_t unmetChecks(const Offer& o, const PlayerState& st) {
  uint64_t bits = 0;
  for (size_t i = 0; i < o.checks.size(); ++i)
    if (refuses(o.checks[i], st)) bits |= uint64_t{1} << std::min<size_t>(i, 63);
  return bits;
}

uint64_t lineKey(const Offer& o, const PlayerState& st) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int64_t v) {
    h ^= static_cast<uint64_t>(v);
    h *= 1099511628211ull;
  };
  if (o.pick)
    for (int32_t r = o.draw >= 0 ? 0 : -1; r <= std::max(o.draw, -1); ++r)
      mix(static_cast<int64_t>(o.pick(st, r)));
  auto changes = [&](const std::vector<Change>& cs) {
    for (const Change& c : cs) {
      if (c.per) mix(st.*c.per);
      if (c.set) mix(st.*c.field);
    }
  };
  changes(o.changes);
  for (const Outcome& out : o.outcomes) changes(out.changes);
  return h;
}

OfferLine offerLine(const Offer& o, const PlayerState& st, int width) {
  OfferLine line;
  const uint64_t unmet = unmetChecks(o, st);
  const Gain gain = gainOf(o, st);
  std::vector<Part> parts = costParts(o, gain.power, gain.money);
  // A check the line does not name says so when it refuses (a cure without the illness).
  for (Part& p : parts)
    if (p.text.empty() && (p.checks & unmet)) p.text = p.lacking;
  std::string first = costLine(parts, [&](const Part& p, size_t at, size_t size) {
    if (!(p.checks & unmet)) return;
    line.unmet.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(size)});
    join(line.unavailable, p.lacking, "，");
  });
  // The likeliest outcome and how the others differ; where that is too long, the range of the
  // one amount that varies, or the mark after what it takes.
  std::string second = gain.line();
  auto fits = [&](const std::string& a, const std::string& b) {
    return widthAt20(a) <= width && widthAt20(b) <= width;
  };
  if (!fits(first, second) && !gain.mark.empty()) {
    Gain ranged = gain;
    ranged.text = gain.range;
    ranged.mark.clear();
    Gain bare = gain;
    bare.mark.clear();
    std::string moved = first;
    join(moved, gain.mark, moved.empty() ? "" : " · ");
    if (!gain.range.empty() && fits(first, ranged.line()))
      second = ranged.line();
    else if (!first.empty() && fits(moved, bare.line())) {
      first = moved;
      second = bare.line();
    }
  }
  // Last, the affections by the name alone: "秦依+2".
  if (!fits(first, second)) {
    std::string shorter = second;
    for (std::string_view name : {terms::kFengxiao, terms::kXueling, terms::kQinyi, terms::kQinyu})
      for (size_t at;
           (at = shorter.find(std::string(name) + std::string(terms::kLove))) != std::string::npos;)
        shorter.erase(at + name.size(), terms::kLove.size());
    if (widthAt20(shorter) < widthAt20(second)) second = shorter;
  }
  line.text = first;
  if (!second.empty()) {
    if (!line.text.empty()) line.text += '\n';
    line.text += second;
  }
  return line;
}

std::string offerCard(const Offer& o, const PlayerState& st) {
  std::string out;
  // What it needs beyond what it takes, in the table's order; a check the line leaves to the
  // button's name too (the illness a cure needs).
  std::string needs;
  for (const Part& p : costParts(o))
    if (!p.cost) join(needs, p.text.empty() ? p.card : p.text, "，");
  if (!needs.empty()) out += "条件：" + needs + "\n";
  if (o.energy() > 0 || o.price() > 0) {
    std::string taken;
    if (o.energy() > 0) join(taken, std::string(terms::kPower) + "-" + std::to_string(o.energy()));
    if (o.price() > 0) join(taken, std::string(terms::kMoney) + "-" + yuan(o.price()));
    out += "花费：" + taken + "\n";
  }
  Spread kind;
  int64_t total = 0;
  std::vector<Result> rs = results(o, st, kind, total);
  auto text = [](const Result& r) {
    std::string s = effectsText(r, false);
    return s.empty() ? std::string("没有变化") : s;
  };
  if (kind == Spread::Fixed && !rs.empty()) {
    if (std::string s = effectsText(rs[0], false); !s.empty()) out += "结果：" + s + "\n";
  } else if (!rs.empty()) {
    out += kind == Spread::Drawn    ? "结果（随机）：\n"
           : kind == Spread::Picked ? "结果（随机，按你现在的情况）：\n"
                                    : "结果（看你的选择）：\n";
    std::vector<const Result*> order;
    for (const Result& r : rs) order.push_back(&r);
    if (kind != Spread::Chosen)
      std::stable_sort(order.begin(), order.end(),
                       [](const Result* a, const Result* b) { return a->weight > b->weight; });
    for (const Result* r : order)
      out +=
          (kind == Spread::Chosen ? std::string("· ") : percent(r->weight, total) + "  ") + text(*r) + "\n";
  }
  if (!o.beyond.empty()) out += "另外：" + terms::fill(o.beyond) + "\n";
  if (std::string why = offerLine(o, st, INT32_MAX).unavailable; !why.empty())
    out += "现在还不行：" + why + "\n";
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace cy
