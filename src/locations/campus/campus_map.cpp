// The campus map: the five campus places, the class choice on turn 3 and the term exams.
#include <cstdint>

#include "screens/effect_lines.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"
#include "state/wrap.hpp"

namespace cy {

CY_DECLARE_PLACE(campusMap)

namespace {

// What each grade does, from failed to excellent.
struct ExamResult {
  const char* message;
  int32_t tech;
  int32_t meili;
  int32_t money;
  bool saved;
};
// Indexed by grade(), so the rows must stay in order from 0 to 3. The row that isn't saved changes
// no stat.
constexpr ExamResult kResults[] = {
    {"Shijian1_1", 0, -5, 0, true},
    {"Shijian1_2", 0, 0, 0, false},
    {"Shijian1_3", 5, 0, 200, true},
    {"Shijian1_4", 10, 0, 500, true},
};

// Reaching a bound earns the grade. On turn 12, with bounds 18, 25 and 30, tech 17 gives 0, 18
// gives 1, 25 gives 2 and 30 gives 3.
int grade(const ExamBands& b, int32_t tech) {
  if (tech < b.passed) return 0;
  if (tech < b.good) return 1;
  if (tech < b.excellent) return 2;
  return 3;
}

class Sdaxuemain : public Behaviour {
 public:
  explicit Sdaxuemain(Context& cx) : loc_(cx, places::campusMap) {
    loc_.el("YibanButton").onClick([this] { chooseClass(1, "Yibantishi"); });
    loc_.el("Erbanbutton").onClick([this] { chooseClass(2, "Erbantishi"); });
    loc_.el("ShijuanButton").onClick([this] { onShijuan(); });
    checkEffectLines(cx.ui.data(), [] {
      std::vector<StatedBy> results;
      for (const ExamResult& r : kResults)
        results.push_back(
            {r.message,
             {effectsOf({{field::tech, r.tech}, {field::meili, r.meili}, {field::money, r.money}})}});
      return results;
    });
  }
  void opened() override {
    loc_.open();
    PlayerState& st = loc_.st;
    if (st.time == kClassChoiceTurn && st.kaixueshijian1 == 0) {
      loc_.setPage(1, false);
      loc_.el("Xuanban").show();
    }
    if (examOn(st.time) && st.shijian1 == 0) {
      loc_.el("ShijuanButton").show();
      loc_.setPage(1, false);
      st.shijian1 = 1;
      loc_.save();
    }
  }
  void update() override { loc_.update(); }
  // Closes the class message on turn 3 (the class choice does not use index).
  void lateUpdate() override {
    if (loc_.st.time == kClassChoiceTurn && loc_.pressed() && loc_.st.kaixueshijian1 >= 1) {
      loc_.setPage(1, true);
      loc_.hide({"Shijianpanel", "Erbantishi", "Yibantishi"});
    }
  }

 private:
  void chooseClass(int32_t cls, const char* message) {
    loc_.el("Xuanban").hide();
    loc_.show({"Shijianpanel", message});
    loc_.st.kaixueshijian1 = cls;
    loc_.save();
  }

  // The exam can be sat once: its button goes with the paper.
  void onShijuan() {
    loc_.el("ShijuanButton").hide();
    loc_.el("Shijianpanel").show();
    PlayerState& st = loc_.st;
    if (const ExamBands* bands = examOn(st.time)) {
      const int g = grade(*bands, st.tech);
      const ExamResult& r = kResults[g];
      loc_.el(r.message).show();
      st.tech = wrapAdd(st.tech, r.tech);
      st.meili = wrapAdd(st.meili, r.meili);
      st.money = wrapAdd(st.money, r.money);
      if (r.saved) loc_.save();
    }
    loc_.done();
  }
  Location loc_;
};

}  // namespace

// The places and the way back go away while a message or the exam paper is up: the places'
// buttons join the first page from their own declarations (`.from`).
const Place places::campusMap = {
    .entry = {screen::kCampusMap, "Sdaxuemain"},
    .screen = make<Sdaxuemain>(),
    .pages = {{"fanhuiButton", "MenuNode"}},
    .messages = {"Shijianpanel", "Erbantishi", "Yibantishi", "Shijian1_1", "Shijian1_2", "Shijian1_3",
                 "Shijian1_4", "ShijuanButton"},
    .opening = {"Shijianpanel"},
    .code = {"Xuanban", "YibanButton", "Erbanbutton"},
};

}  // namespace cy
