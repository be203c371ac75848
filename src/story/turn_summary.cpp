#include "story/turn_summary.hpp"

#include <array>
#include <vector>

#include "screens/terms.hpp"
#include "state/calendar.hpp"
#include "story/transition.hpp"

namespace cy {
namespace {

constexpr int kValues = 8;
// The side values of a turn's start, and of the turn played before it, in TurnValues order.
constexpr std::array<const char*, kValues> kStart = {
    "turn.heart",   "turn.tech",          "turn.meili",        "turn.money",
    "turn.cunkuan", "turn.love_fengxiao", "turn.love_xueling", "turn.love_qinyi"};
constexpr std::array<const char*, kValues> kLast = {
    "turn.last.heart",   "turn.last.tech",          "turn.last.meili",        "turn.last.money",
    "turn.last.cunkuan", "turn.last.love_fengxiao", "turn.last.love_xueling", "turn.last.love_qinyi"};
constexpr const char* kStartTime = "turn.time";
constexpr const char* kLastTime = "turn.last.time";  // the turn played; -1 when none was
constexpr const char* kLastKnown = "turn.last.known";
constexpr const char* kLastMeals = "turn.last.food";

std::array<int32_t*, kValues> slots(TurnValues& v) {
  return {&v.heart, &v.tech, &v.meili, &v.money, &v.cunkuan, &v.love[0], &v.love[1], &v.love[2]};
}

TurnValues readValues(const SaveStore& store, const std::array<const char*, kValues>& names) {
  TurnValues v;
  auto s = slots(v);
  for (int i = 0; i < kValues; ++i) *s[i] = store.side(names[i]);
  return v;
}

void writeValues(SaveStore& store, const std::array<const char*, kValues>& names, TurnValues v) {
  auto s = slots(v);
  for (int i = 0; i < kValues; ++i) store.setSide(names[i], *s[i]);
}

void recordStart(const PlayerState& st, SaveStore& store) {
  writeValues(store, kStart, valuesOf(st));
  store.setSide(kStartTime, st.time);
}

// "心情 5→0", or "技能 12" when it did not change.
std::string change(std::string_view name, int32_t from, int32_t to) {
  std::string s = std::string(name) + " ";
  if (from != to) s += std::to_string(from) + "→";
  return s + std::to_string(to);
}

constexpr const char* kGap = " · ";

std::string joined(const std::vector<std::string>& parts, const char* by) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : by) + p;
  return out;
}

std::string hungerCost() {
  return std::string(terms::kMeili) + "-" + std::to_string(night::kHungerMeili) + " " +
         std::string(terms::kHeart) + "-" + std::to_string(night::kHungerHeart);
}

}  // namespace

TurnValues valuesOf(const PlayerState& st) {
  TurnValues v;
  v.heart = st.heart;
  v.tech = st.tech;
  v.meili = st.meili;
  v.money = st.money;
  v.cunkuan = st.cunkuan;
  v.love[0] = st.love_fengxiao;
  v.love[1] = st.love_xueling;
  v.love[2] = st.love_qinyi;
  return v;
}

void recordNewGame(const PlayerState& st, SaveStore& store) {
  recordStart(st, store);
  store.setSide(kLastTime, -1);
}

std::vector<std::string> turnSideNames() {
  std::vector<std::string> out(kStart.begin(), kStart.end());
  out.insert(out.end(), kLast.begin(), kLast.end());
  for (const char* n : {kStartTime, kLastTime, kLastKnown, kLastMeals}) out.emplace_back(n);
  return out;
}

TurnSummary recordSettlement(int32_t played, int32_t meals, const PlayerState& st, SaveStore& store) {
  TurnSummary s;
  s.played = true;
  s.turn = played;
  s.meals = meals;
  s.known = store.hasSide(kStartTime) && store.side(kStartTime) == played;
  s.to = valuesOf(st);
  s.from = s.known ? readValues(store, kStart) : s.to;
  if (s.known) writeValues(store, kLast, s.from);
  store.setSide(kLastKnown, s.known ? 1 : 0);
  store.setSide(kLastMeals, meals);
  store.setSide(kLastTime, played);
  recordStart(st, store);
  return s;
}

TurnSummary lastTurn(const SaveStore& store, const PlayerState& st) {
  TurnSummary s;
  // Only what belongs to this very turn: a slot loaded, or a save from before the summary,
  // holds the record of another.
  if (!store.hasSide(kStartTime) || store.side(kStartTime) != st.time) return s;
  s.to = readValues(store, kStart);
  if (!store.hasSide(kLastTime) || store.side(kLastTime) != wrapSub(st.time, 1) || st.time < 1) return s;
  s.played = true;
  s.turn = store.side(kLastTime);
  s.meals = store.side(kLastMeals);
  s.known = store.side(kLastKnown) == 1;
  s.from = s.known ? readValues(store, kLast) : s.to;
  return s;
}

std::string summaryTitle(const TurnSummary& s, const PlayerState& now, std::string_view heading) {
  if (s.played) return std::string(heading) + " · " + dateText(s.turn);
  return terms::fill(now.time == 0 ? "第一{turn} · " : "本{turn} · ") + dateText(now.time);
}

std::string summaryText(const TurnSummary& s, const PlayerState& now) {
  std::vector<std::string> lines;
  if (s.played) {
    const TurnValues& a = s.from;
    const TurnValues& b = s.to;
    lines.push_back(joined({change(terms::kHeart, a.heart, b.heart), change(terms::kTech, a.tech, b.tech),
                            change(terms::kMeili, a.meili, b.meili)},
                           kGap));
    std::vector<std::string> cash = {change(terms::kMoney, a.money, b.money)};
    if (a.cunkuan != 0 || b.cunkuan != 0) cash.push_back(change(terms::kSavings, a.cunkuan, b.cunkuan));
    lines.push_back(joined(cash, kGap));
    lines.push_back(std::string(terms::kLove) + "：" +
                    joined({change(terms::kHeroines[0], a.love[0], b.love[0]),
                            change(terms::kHeroines[1], a.love[1], b.love[1]),
                            change(terms::kHeroines[2], a.love[2], b.love[2])},
                           kGap));
    lines.push_back(s.meals == 0 ? "吃饭：一顿都没吃（" + hungerCost() + "）"
                                 : "吃饭：" + std::to_string(s.meals) + "顿");
  } else if (now.time == 0) {
    lines.push_back(terms::fill("新生活开始了！每{turn}记得吃顿饭，{power}用完就回宿舍睡觉。"));
  } else {
    lines.push_back(terms::fill("还没有上{turn}的记录，下{turn}起就有小结了。"));
  }
  lines.push_back(comingUp(now));
  return joined(lines, "\n");
}

std::string comingUp(const PlayerState& st) {
  const int32_t t = st.time;
  if (t < 0 || t > kLastTurn) return {};
  std::vector<std::string> items;
  if (t == kLastTurn) items.push_back(terms::fill("最后一{turn}，睡一觉就毕业了"));
  if (t == kClassChoiceTurn && st.kaixueshijian1 == 0) items.push_back("开学了，去学校选班级");
  if (const ExamBands* e = examOn(t))
    items.push_back("期末考试，" + std::string(terms::kTech) + std::to_string(e->passed) + "及格");
  if (valentineReminderTurn(t))
    items.push_back(
        terms::fill(st.xianhua > 0 ? "下{turn}就是情人节，花已备好" : "下{turn}就是情人节，去{mall}买花"));
  if (valentineTurn(t)) items.push_back("情人节，把花送给她吧");
  if (recruitmentTurn(t) && st.jiaruxueshenghui == 0) items.push_back("学生会招新");
  if (aprilFoolsTurn(t)) items.push_back("愚人节，留意手机消息");
  if (campusClosed(t)) {
    const Date d = dateOf(t);
    const char* why = nationalDayTurn(t) ? "国庆假期" : d.term == "寒假" ? "寒假" : "还没开学";
    items.push_back(std::string(why) + terms::fill("，校园不开放，去{restaurant}吃饭"));
  }
  if (st.ganmao > 0 || st.feiyan > 0) items.push_back("还在生病，去医院看看");
  if (needsAllowance(st)) items.push_back("可以去银行领补助");
  if (items.empty()) items.push_back("没有特别的安排");
  const Date d = dateOf(t);
  return std::to_string(d.month) + "月第" + std::to_string(d.week) + "周：" + joined(items, "；");
}

std::string sleepWarning(const PlayerState& st) {
  if (st.time == kLastTurn) return "最后一晚：睡醒就毕业了";
  if (st.food == 0) return "还没吃饭：" + hungerCost();
  return {};
}

SleepLine sleepLine(const PlayerState& st) {
  SleepLine line;
  // The rules' own test: with more than 1 energy the bed says it is too early.
  if (st.time != kLastTurn && st.power > 1) {
    line.text = terms::fill("{power}剩1点时才能睡");
    line.marked.push_back({0, static_cast<uint32_t>(line.text.size())});
    line.unavailable = terms::fill("{power}还剩") + std::to_string(st.power) + "点，用到只剩1点再睡";
  }
  if (std::string cost = sleepWarning(st); !cost.empty()) line.text += (line.text.empty() ? "" : "\n") + cost;
  return line;
}

std::string healthWarning(const PlayerState& st) {
  using namespace night;
  if (st.time == kLastTurn) return {};
  if (st.feiyan > 0 || st.ganmao > 0)
    return terms::fill("还在生病：下{turn}{power}-") + std::to_string(kIllPower);
  if (st.heart >= kIllBelow) return {};
  const int32_t chance = (kColdUpTo + 1) * 100 / (kIllDrawHigh + 1);
  return std::string(terms::kHeart) + "低于" + std::to_string(kIllBelow) + "：今晚有" +
         std::to_string(chance) + "%会生病";
}

}  // namespace cy
