/*
 * Lists the endings and finds for each the run that reaches it in the largest share of its games.
 * Each Ending carries its own matcher, which coverage() applies to games that ended; the others
 * still count in the run's length. The results point into endings() and into the caller's runs, so
 * runs must outlive them.
 */
#include "sim/coverage.hpp"

#include "story/ending.hpp"

namespace cy {

namespace {

// The career rows come from the ending's own table, one representative value per band; the
// love and rival pages are matched by the love page's text and by the rival test's outcome.
std::vector<Ending> make() {
  std::vector<Ending> out;
  auto career = [](const Ending& e, const GameResult& r) { return r.signed_ == e.signedUp && r.career == e.text; };
  for (int32_t tech : {0, 300, 400, 600}) out.push_back({"career, never signed", careerEnding(0, tech, 0, 0), false, career});
  for (int32_t money : {0, 1000000, 5000001})
    for (int skilled = 0; skilled < 2; ++skilled)
      for (int band = 0; band < 3; ++band) {
        // The sample values depend on the money row: above 5000000 the skilled tech value is 500
        // instead of 300, and a skilled player's highest charm value is 700 instead of 600.
        const bool top = money > 5000000;
        const int32_t tech = skilled ? (top ? 500 : 300) : 0;
        const int32_t charm = band == 0 ? 0 : band == 1 ? 300 : top && skilled ? 700 : 600;
        out.push_back({"career, signed", careerEnding(1, tech, charm, money), true, career});
      }
  auto love = [](const Ending& e, const GameResult& r) { return r.love == e.text; };
  for (const char* text : {"你和枫晓成为了男女朋友，4年后你们结婚了！", "你和雪凌成为了男女朋友，4年后你们结婚了！",
                           "你和秦依成为了男女朋友，4年后你们结婚了！", "你相亲成功，并与相亲对象共度一生。",
                           "你相亲失败，孤独终老了......", "你人缘太差了，孤独终老了......"})
    out.push_back({"love", text, false, love});
  // Compares with the outcome label that Player::play() sets, not with the page's text, so the
  // labels here and there must stay identical.
  auto rival = [](const Ending& e, const GameResult& r) { return e.text == r.rival; };
  for (const char* what : {"closing line", "Fengxiao's line", "Xueling's line", "Qinyi only"})
    out.push_back({"rival page", what, false, rival});
  return out;
}

}  // namespace

const std::vector<Ending>& endings() {
  static const std::vector<Ending> all = make();
  return all;
}

// Shares are compared by cross-multiplying: 3 of 10 beats 5 of 20 because 3 * 20 is more than 5 *
// 10. On a tie the earlier run stays.
std::vector<Reach> coverage(const std::vector<Run>& runs) {
  const std::vector<Ending>& all = endings();
  std::vector<Reach> out;
  for (const Ending& e : all) {
    Reach best{&e};
    for (const Run& run : runs) {
      uint64_t n = 0;
      size_t first = 0;
      // Counting down leaves the lowest matching index in first.
      for (size_t k = run.results.size(); k-- > 0;)
        if (run.results[k].ended && e.matches(e, run.results[k])) {
          ++n;
          first = k;
        }
      // by share: runs may differ in length
      if (n > 0 && (!best.best || n * best.best->results.size() > best.count * run.results.size()))
        best = {&e, &run, n, first};
    }
    out.push_back(best);
  }
  return out;
}

double share(const Reach& r) {
  return r.best ? static_cast<double>(r.count) / static_cast<double>(r.best->results.size()) : 0;
}

}  // namespace cy
