#include "screens/effect_lines.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "platform/screen_data.hpp"
#include "screens/terms.hpp"

namespace cy {
namespace {

using P = PlayerState;

bool isLove(Field f) {
  return f == &P::love_fengxiao || f == &P::love_xueling || f == &P::love_qinyi || f == &P::love_qinyu;
}

// The fields a line may name, by their words.
constexpr Field kNamed[] = {&P::power,
                            &P::heart,
                            &P::tech,
                            &P::meili,
                            &P::money,
                            &P::cunkuan,
                            &P::xianhua,
                            &P::love_fengxiao,
                            &P::love_xueling,
                            &P::love_qinyi,
                            &P::love_qinyu,
                            &P::qinyu_love_fengxiao,
                            &P::qinyu_love_xueling,
                            &P::qinyu_love_qinyi};

Field fieldOf(std::string_view word) {
  for (Field f : kNamed)
    if (terms::wordOf(f) == word) return f;
  return nullptr;
}

// Her affection, of the one the message is about; and each one's, of everyone along.
std::string hers() { return std::string(terms::kLove); }
std::string eachOnes() { return std::string(terms::kLove) + "各"; }

// The words a phrase may begin with, the longest first, so "枫晓好感" is not read as "好感".
const std::vector<std::string>& phraseWords() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> w;
    for (Field f : kNamed) w.emplace_back(terms::wordOf(f));
    w.push_back(hers());
    w.push_back(eachOnes());
    std::stable_sort(w.begin(), w.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return w;
  }();
  return all;
}

// Full-width digits and signs (as Chinese input methods type them) and the minus sign as ASCII.
std::string plain(std::string_view text) {
  static const std::pair<std::string_view, std::string_view> kSame[] = {
      {"＋", "+"}, {"－", "-"}, {"−", "-"},  {"　", " "}, {"０", "0"}, {"１", "1"}, {"２", "2"},
      {"３", "3"}, {"４", "4"}, {"５", "5"}, {"６", "6"}, {"７", "7"}, {"８", "8"}, {"９", "9"}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool swapped = false;
    for (const auto& [wide, narrow] : kSame)
      if (text.substr(i).starts_with(wide)) {
        out += narrow;
        i += wide.size();
        swapped = true;
        break;
      }
    if (!swapped) out += text[i++];
  }
  return out;
}

bool digit(char c) { return c >= '0' && c <= '9'; }
// The UTF-8 character that ends at `end` is a Chinese one (CJK unified ideographs).
bool hanBefore(std::string_view s, size_t end) {
  if (end < 3) return false;
  const auto b0 = static_cast<unsigned char>(s[end - 3]), b1 = static_cast<unsigned char>(s[end - 2]);
  if (b0 < 0xE4 || b0 > 0xE9) return false;
  return !(b0 == 0xE4 && b1 < 0xB8);  // from U+4E00
}

std::string said(const std::string& word, int64_t amount, const std::string& per = {}) {
  std::string n = per.empty() ? std::to_string(amount < 0 ? -amount : amount)
                              : per + "×" + std::to_string(amount < 0 ? -amount : amount);
  return word + " " + (amount < 0 ? "-" : "+") + n;
}
std::string said(const Effect& e) {
  return said(std::string(terms::wordOf(e.field)), e.amount, e.per ? std::string(terms::wordOf(e.per)) : "");
}
std::string said(const StatedEffect& e) { return said(e.word, e.amount, e.per); }

// Fields a message that states effects must name when its action changes them: the stat bar's
// five and the affections. Savings and flowers may go unsaid, and so may the rival's own
// affections (what is said of them must still be right).
bool mustState(Field f) {
  return f == &P::power || f == &P::heart || f == &P::tech || f == &P::meili || f == &P::money || isLove(f);
}

// What is wrong with the phrases against one way ("" for nothing); `certain` are the effects
// every way gives, which the message must state.
std::string faultAgainst(const std::vector<StatedEffect>& stated, Effects given, const Effects& certain) {
  auto take = [&given](auto match) -> std::optional<Effect> {
    auto it = std::find_if(given.begin(), given.end(), match);
    if (it == given.end()) return std::nullopt;
    Effect e = *it;
    given.erase(it);
    return e;
  };
  std::set<std::string> named;
  for (const StatedEffect& s : stated)
    if (!named.insert(s.word + "×" + s.per).second) return "states " + s.word + " twice";
  // The stats named by their words.
  for (const StatedEffect& s : stated) {
    const Field f = fieldOf(s.word);
    if (!f) continue;
    const Field per = s.per.empty() ? nullptr : fieldOf(s.per);
    auto e = take([&](const Effect& g) { return g.field == f && g.per == per; });
    if (!e) return "states " + said(s) + ", which its action does not give";
    if (e->amount != s.amount) return "states " + said(s) + ", but its action gives " + said(*e);
  }
  // Her affection: one of the heroines' (or Qinyu's), whichever the message is about.
  for (const StatedEffect& s : stated) {
    if (s.word != hers()) continue;
    if (take([&](const Effect& g) { return isLove(g.field) && !g.per && g.amount == s.amount; })) continue;
    auto other = std::find_if(given.begin(), given.end(), [](const Effect& g) { return isLove(g.field); });
    if (other != given.end()) return "states " + said(s) + ", but its action gives " + said(*other);
    return "states " + said(s) + ", which its action does not give";
  }
  // Each one's along: every affection it gives, alike.
  for (const StatedEffect& s : stated) {
    if (s.word != eachOnes()) continue;
    bool any = false;
    while (auto e = take([](const Effect& g) { return isLove(g.field); })) {
      if (e->amount != s.amount || e->per) return "states " + said(s) + ", but its action gives " + said(*e);
      any = true;
    }
    if (!any) return "states " + said(s) + ", which its action does not give";
  }
  for (const Effect& g : given)
    if (mustState(g.field) && std::find(certain.begin(), certain.end(), g) != certain.end())
      return "does not state " + said(g) + ", which its action gives";
  return {};
}

// Messages read by a check, per screen data: a thread's own (the simulator builds screens on
// several).
std::set<std::pair<const ScreenData*, std::string>, std::less<>>& read() {
  thread_local std::set<std::pair<const ScreenData*, std::string>, std::less<>> all;
  return all;
}

// The texts a label shows: its own, and those its Variants component words it with.
std::vector<std::string_view> textsOf(const ScreenData& data, const ElementData& e) {
  std::vector<std::string_view> out = {e.text};
  for (const ComponentData& c : e.components)
    if (auto it = c.params.find("list"); c.type == "Variants" && it != c.params.end())
      for (const std::string& t : data.list(it->second)) out.push_back(t);
  return out;
}

}  // namespace

Effects effectsOf(const std::vector<Change>& changes) {
  Effects out;
  std::vector<Field> set;
  for (const Change& c : changes) {
    if (c.set) {
      set.push_back(c.field);
      continue;
    }
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const Effect& e) { return e.field == c.field && e.per == c.per; });
    if (it != out.end())
      it->amount += c.amount;
    else
      out.push_back({c.field, c.amount, c.per});
  }
  std::erase_if(out, [&](const Effect& e) {
    return e.amount == 0 || std::find(set.begin(), set.end(), e.field) != set.end();
  });
  return out;
}

Effects effectsOf(const Offer& o, size_t outcome) {
  std::vector<Change> all;
  for (const Check& c : o.checks)
    if (c.kind == Check::Pay) all.emplace_back(c.field, -c.value);
  const auto& own = o.outcomes.at(outcome).changes;
  all.insert(all.end(), own.begin(), own.end());
  all.insert(all.end(), o.changes.begin(), o.changes.end());
  return effectsOf(all);
}

EffectReading readEffects(std::string_view text) {
  EffectReading out;
  const std::string s = plain(text);
  const auto& words = phraseWords();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '+' && s[i] != '-') continue;
    // The amount: digits (万: ten thousands), or a stat's word, ×, digits.
    size_t j = i + 1;
    while (j < s.size() && s[j] == ' ') ++j;
    StatedEffect e;
    for (Field f : kNamed) {
      const std::string w = std::string(terms::wordOf(f)) + "×";
      if (std::string_view(s).substr(j).starts_with(w)) {
        e.per = std::string(terms::wordOf(f));
        j += w.size();
        break;
      }
    }
    if (e.per.empty()) {
      // Words then ×: a stat per point that the game does not know ("颜值×30").
      size_t h = j;
      while (h + 3 <= s.size() && hanBefore(s, h + 3)) h += 3;
      if (h > j && std::string_view(s).substr(h).starts_with("×")) {
        out.fault = "\"" + s.substr(j, h - j) + "×\" names no stat the game knows";
        return out;
      }
    }
    if (j >= s.size() || !digit(s[j])) continue;
    int64_t n = 0;
    while (j < s.size() && digit(s[j]) && n < 1'000'000'000'000) n = n * 10 + (s[j++] - '0');
    if (e.per.empty() && std::string_view(s).substr(j).starts_with(terms::kWan)) n *= 10000;
    e.amount = s[i] == '-' ? -n : n;
    // The word before the sign.
    size_t k = i;
    while (k > 0 && s[k - 1] == ' ') --k;
    for (const std::string& w : words)
      if (k >= w.size() && std::string_view(s).substr(k - w.size(), w.size()) == w) {
        e.word = w;
        break;
      }
    if (e.word.empty()) {
      if (!hanBefore(s, k)) continue;  // a sign that follows no word: no effect ("3-4")
      size_t from = k;
      for (int chars = 0; chars < 4 && hanBefore(s, from); ++chars) from -= 3;
      out.fault = "\"" + s.substr(from, i + 1 - from) + "\" names no stat the game knows";
      return out;
    }
    out.effects.push_back(std::move(e));
  }
  return out;
}

std::string effectFault(std::string_view text, const std::vector<Effects>& ways) {
  EffectReading r = readEffects(text);
  if (!r.fault.empty()) return r.fault;
  if (r.effects.empty()) return {};
  // A message shown for several outcomes states what all of them give; what only some give
  // may go unsaid.
  Effects certain = ways.empty() ? Effects{} : ways[0];
  for (const Effects& way : ways)
    std::erase_if(certain,
                  [&](const Effect& e) { return std::find(way.begin(), way.end(), e) == way.end(); });
  for (const Effects& way : ways)
    if (std::string f = faultAgainst(r.effects, way, certain); !f.empty()) return f;
  if (ways.empty()) return "states " + said(r.effects[0]) + ", which its action does not give";
  return {};
}

void checkEffectLine(const ScreenData& data, std::string_view element, const std::vector<Effects>& ways) {
  const ElementData* e = data.element(std::string(element));
  if (!e || e->kind != Kind::Label) return;
  for (std::string_view text : textsOf(data, *e))
    if (std::string f = effectFault(text, ways); !f.empty())
      throw ScreenDataError(data.file + ": " + e->name + ": " + f);
  read().emplace(&data, e->name);
}

void checkEffectLines(const ScreenData& data, const std::function<std::vector<StatedBy>()>& messages) {
  thread_local std::set<const ScreenData*> done;
  if (done.count(&data)) return;
  for (const StatedBy& m : messages()) checkEffectLine(data, m.message, m.ways);
  done.insert(&data);
}

void checkEveryEffectLineRead(const ScreenCatalog& catalog) {
  for (const auto& screen : catalog.all())
    for (const ElementData& e : screen->elements) {
      if (e.kind != Kind::Label || read().count({screen.get(), e.name})) continue;
      for (std::string_view text : textsOf(*screen, e)) {
        EffectReading r = readEffects(text);
        if (!r.fault.empty()) throw ScreenDataError(screen->file + ": " + e.name + ": " + r.fault);
        if (!r.effects.empty())
          throw ScreenDataError(screen->file + ": " + e.name + ": states " + said(r.effects[0]) +
                                ", but no row or code of its screen that shows it is checked against it");
      }
    }
}

}  // namespace cy
