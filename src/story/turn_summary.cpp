#include "story/turn_summary.hpp"

#include <array>
#include <vector>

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
std::string change(const char* name, int32_t from, int32_t to) {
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
  return "魅力-" + std::to_string(night::kHungerMeili) + " 心情-" + std::to_string(night::kHungerHeart);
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

std::string summaryTitle(const TurnSummary& s, const PlayerState& now, const char* heading) {
  if (s.played) return std::string(heading) + " · " + dateText(s.turn);
  return (now.time == 0 ? "第一回合 · " : "本回合 · ") + dateText(now.time);
}

std::string summaryText(const TurnSummary& s, const PlayerState& now) {
  std::vector<std::string> lines;
  if (s.played) {
    const TurnValues& a = s.from;
    const TurnValues& b = s.to;
    lines.push_back(joined(
        {change("心情", a.heart, b.heart), change("技能", a.tech, b.tech), change("魅力", a.meili, b.meili)},
        kGap));
    std::vector<std::string> cash = {change("金钱", a.money, b.money)};
    if (a.cunkuan != 0 || b.cunkuan != 0) cash.push_back(change("存款", a.cunkuan, b.cunkuan));
    lines.push_back(joined(cash, kGap));
    lines.push_back("好感：" +
                    joined({change("枫晓", a.love[0], b.love[0]), change("雪凌", a.love[1], b.love[1]),
                            change("秦依", a.love[2], b.love[2])},
                           kGap));
    lines.push_back(s.meals == 0 ? "吃饭：一顿都没吃（" + hungerCost() + "）"
                                 : "吃饭：" + std::to_string(s.meals) + "顿");
  } else if (now.time == 0) {
    lines.push_back("新生活开始了！每回合记得吃顿饭，体力用完就回宿舍睡觉。");
  } else {
    lines.push_back("还没有上回合的记录，下回合起就有小结了。");
  }
  lines.push_back(comingUp(now));
  return joined(lines, "\n");
}

std::string comingUp(const PlayerState& st) {
  const int32_t t = st.time;
  if (t < 0 || t > kLastTurn) return {};
  std::vector<std::string> items;
  if (t == kLastTurn) items.push_back("最后一回合，睡一觉就毕业了");
  if (t == kClassChoiceTurn && st.kaixueshijian1 == 0) items.push_back("开学了，去学校选班级");
  if (const ExamBands* e = examOn(t)) items.push_back("期末考试，技能" + std::to_string(e->passed) + "及格");
  if (valentineReminderTurn(t))
    items.push_back(st.xianhua > 0 ? "下回合就是情人节，花已备好" : "下回合就是情人节，去天天商城买花");
  if (valentineTurn(t)) items.push_back("情人节，把花送给她吧");
  if (recruitmentTurn(t) && st.jiaruxueshenghui == 0) items.push_back("学生会招新");
  if (aprilFoolsTurn(t)) items.push_back("愚人节，留意手机消息");
  if (campusClosed(t)) {
    const Date d = dateOf(t);
    const char* why = nationalDayTurn(t) ? "国庆假期" : d.term == "寒假" ? "寒假" : "还没开学";
    items.push_back(std::string(why) + "，校园不开放，去可可餐馆吃饭");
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
    line.text = "体力剩1点时才能睡";
    line.marked.push_back({0, static_cast<uint32_t>(line.text.size())});
    line.unavailable = "体力还剩" + std::to_string(st.power) + "点，用到只剩1点再睡";
  }
  if (std::string cost = sleepWarning(st); !cost.empty()) line.text += (line.text.empty() ? "" : "\n") + cost;
  return line;
}

std::string healthWarning(const PlayerState& st) {
  using namespace night;
  if (st.time == kLastTurn) return {};
  if (st.feiyan > 0 || st.ganmao > 0) return "还在生病：下回合体力-" + std::to_string(kIllPower);
  if (st.heart >= kIllBelow) return {};
  const int32_t chance = (kColdUpTo + 1) * 100 / (kIllDrawHigh + 1);
  return "心情低于" + std::to_string(kIllBelow) + "：今晚有" + std::to_string(chance) + "%会生病";
}

}  // namespace cy
