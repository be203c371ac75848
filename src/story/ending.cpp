#include "story/ending.hpp"

#include <array>
#include <climits>
#include <iterator>

#include "screens/roster.hpp"
#include "screens/terms.hpp"

namespace cy {

namespace {

constexpr int64_t kLowest = INT32_MIN, kAbove = int64_t{INT32_MAX} + 1;

// The unsigned player's rows, by skill alone, then the signed player's, by final money, skill
// and charm. The top money band cuts skill at 500 and, above it, charm at 700.
const CareerRow kRows[] = {
    {"碌碌无为（事业1级结局，7级最优）", false, kLowest, kAbove, kLowest, 300, kLowest, kAbove},
    {"普通学者（事业2级结局，7级最优）", false, kLowest, kAbove, 300, 400, kLowest, kAbove},
    {"科研工作者（事业3级结局，7级最优）", false, kLowest, kAbove, 400, 600, kLowest, kAbove},
    {"院士（事业5级结局，7级最优）", false, kLowest, kAbove, 600, kAbove, kLowest, kAbove},

    {"碌碌无为（事业1级结局，7级最优）", true, kLowest, 1000000, kLowest, 300, kLowest, 300},
    {"人气爱豆（事业2级结局，7级最优）", true, kLowest, 1000000, kLowest, 300, 300, 600},
    {"国民级爱豆（事业3级结局，7级最优）", true, kLowest, 1000000, kLowest, 300, 600, kAbove},
    {"独立音乐人（事业2级结局，7级最优）", true, kLowest, 1000000, 300, kAbove, kLowest, 300},
    {"人气歌手（事业3级结局，7级最优）", true, kLowest, 1000000, 300, kAbove, 300, 600},
    {"天王巨星（事业4级结局，7级最优）", true, kLowest, 1000000, 300, kAbove, 600, kAbove},

    {"小企业家（事业2级结局，7级最优）", true, 1000000, 5000001, kLowest, 300, kLowest, 300},
    {"人气爱豆,小企业家（事业3级结局，7级最优）", true, 1000000, 5000001, kLowest, 300, 300, 600},
    {"国民级爱豆,小企业家（事业4级结局，7级最优）", true, 1000000, 5000001, kLowest, 300, 600, kAbove},
    {"独立音乐人,小企业家（事业3级结局，7级最优）", true, 1000000, 5000001, 300, kAbove, kLowest, 300},
    {"人气歌手,小企业家（事业4级结局，7级最优）", true, 1000000, 5000001, 300, kAbove, 300, 600},
    {"天王巨星,小企业家（事业5级结局，7级最优）", true, 1000000, 5000001, 300, kAbove, 600, kAbove},

    {"大企业家（事业3级结局，7级最优）", true, 5000001, kAbove, kLowest, 500, kLowest, 300},
    {"人气爱豆,大企业家（事业4级结局，7级最优）", true, 5000001, kAbove, kLowest, 500, 300, 600},
    {"国民级爱豆,大企业家（事业5级结局，7级最优）", true, 5000001, kAbove, kLowest, 500, 600, kAbove},
    {"独立音乐人,大企业家（事业5级结局，7级最优）", true, 5000001, kAbove, 500, kAbove, kLowest, 300},
    {"人气歌手,大企业家（事业6级结局，7级最优）", true, 5000001, kAbove, 500, kAbove, 300, 700},
    {"天王巨星,大企业家（事业7级结局，最优结局）", true, 5000001, kAbove, 500, kAbove, 700, kAbove},
};

}  // namespace

bool CareerRow::holds(bool isSigned, int32_t tech, int32_t meili, int32_t money) const {
  return signedUp == isSigned && moneyFrom <= money && money < moneyTo && techFrom <= tech && tech < techTo &&
         meiliFrom <= meili && meili < meiliTo;
}

int CareerRow::level() const {
  // "事业N级"; the text is the rules' own, so the level is read from it, not kept beside it.
  const std::string_view t(text);
  const size_t at = t.find("事业");
  return at == std::string_view::npos ? 0 : t[at + std::string_view("事业").size()] - '0';
}

std::string_view CareerRow::name() const {
  const std::string_view t(text);
  return t.substr(0, t.find("（"));
}

std::span<const CareerRow> careerRows() { return kRows; }

const CareerRow& careerRow(int32_t qianyueyiren, int32_t tech, int32_t meili, int32_t money) {
  for (const CareerRow& r : kRows)
    if (r.holds(qianyueyiren == 1, tech, meili, money)) return r;
  return kRows[0];  // not reached: each table covers every value
}

std::string careerEnding(int32_t qianyueyiren, int32_t tech, int32_t meili, int32_t money) {
  return careerRow(qianyueyiren, tech, meili, money).text;
}

int32_t finalMoney(const PlayerState& st) {
  const double payout =
      static_cast<double>(wrapAdd(st.tech, st.meili)) * 0.0002 * static_cast<double>(st.zhuzi);
  return wrapAdd(wrapAdd(st.money, st.cunkuan), truncSat(payout));
}

namespace {

// How far a value falls short of a threshold (0 when it is reached), in points of skill or
// charm; money in points too, at the mall's rate (500 for 3 points of either).
double shortfall(int64_t value, int64_t from, double perPoint = 1) {
  return value >= from ? 0 : static_cast<double>(from - value) / perPoint;
}
constexpr double kMoneyPerPoint = 500.0 / 3;

// A money threshold in the player's words: 1000000 "100万", 5000001 "500万以上".
std::string moneyWords(int64_t from) {
  if (from % 10000 == 1) return std::to_string(from / 10000) + std::string(terms::kWan) + "以上";
  return std::to_string(from / 10000) + std::string(terms::kWan);
}

std::string shownName(std::string_view name) {
  std::string out(name);
  for (size_t at; (at = out.find(',')) != std::string::npos;) out.replace(at, 1, "·");
  return out;
}

}  // namespace

std::string nearestGoal(const PlayerState& st) {
  const int32_t money = finalMoney(st);
  const CareerRow& now = careerRow(st.qianyueyiren, st.tech, st.meili, money);
  const CareerRow* best = nullptr;
  double bestCost = 0;
  // Each row's level, read once from its text.
  static const auto levels = [] {
    std::array<int, std::size(kRows)> l{};
    for (size_t i = 0; i < l.size(); ++i) l[i] = kRows[i].level();
    return l;
  }();
  const int nowLevel = levels[static_cast<size_t>(&now - kRows)];
  int bestLevel = 0;
  for (const CareerRow& r : kRows) {
    const int level = levels[static_cast<size_t>(&r - kRows)];
    if (r.signedUp != now.signedUp || level <= nowLevel) continue;
    if (st.tech >= r.techTo || st.meili >= r.meiliTo || money >= r.moneyTo) continue;
    const double cost = shortfall(st.tech, r.techFrom) + shortfall(st.meili, r.meiliFrom) +
                        shortfall(money, r.moneyFrom, kMoneyPerPoint);
    if (!best || cost < bestCost || (cost == bestCost && level > bestLevel)) {
      best = &r;
      bestCost = cost;
      bestLevel = level;
    }
  }
  if (!best) return "事业已到最高：" + shownName(now.name());
  std::string needs;
  int shortOf = 0;
  int64_t left = 0;
  auto need = [&](int64_t value, int64_t from, const std::string& words) {
    if (value >= from) return;
    needs += (needs.empty() ? "" : "、") + words;
    ++shortOf;
    left = from - value;
  };
  need(st.tech, best->techFrom, std::string(terms::kTech) + " " + std::to_string(best->techFrom));
  need(st.meili, best->meiliFrom, std::string(terms::kMeili) + " " + std::to_string(best->meiliFrom));
  const bool moneyShort = money < best->moneyFrom;
  need(money, best->moneyFrom, std::string(terms::kMoney) + " " + moneyWords(best->moneyFrom));
  std::string line = needs + " → " + shownName(best->name());
  if (shortOf == 1 && !moneyShort) line += "（还差" + std::to_string(left) + "）";
  return line;
}

Jiejumain::Jiejumain(Context& cx)
    : YimengImage(cx.ui.picture("YimengImage")),
      FengxiaoImage(cx.ui.picture("FengxiaoImage")),
      XuelingImage(cx.ui.picture("XuelingImage")),
      QinyiImage(cx.ui.picture("QinyiImage")),
      QinyuImage(cx.ui.picture("QinyuImage")),
      QinyuzuoImage(cx.ui.picture("QinyuzuoImage")),
      FengxiaotouImage(cx.ui.picture("FengxiaotouImage")),
      XuelingtouImage(cx.ui.picture("XuelingtouImage")),
      QinyitouImage(cx.ui.picture("QinyitouImage")),
      QinyutouImage(cx.ui.picture("QinyutouImage")),
      YimengtouImage(cx.ui.picture("YimengtouImage")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      Jieju1Text(cx.ui.text("Jieju1Text")),
      NextButton(cx.ui.button("NextButton")),
      HuibiaotiButton(cx.ui.button("HuibiaotiButton")),
      ShoucangButton(cx.ui.button("ShoucangButton")),
      cx_(cx) {}

void Jiejumain::created() {
  loadCommon(st, cx_.store);
  st.music = cx_.store.read("music");
  Jieju1 = readDefault(cx_.store, "Jieju1", 0);
}

void Jiejumain::opened() {
  st.money = finalMoney(st);
  YimengImage.show();
  Jieju1Text.setText(careerEnding(st.qianyueyiren, st.tech, st.meili, st.money));
  remember(EndingEntry::Group::Career, st.qianyueyiren == 1);
  const bool ahead = st.love_fengxiao > st.qinyu_love_fengxiao && st.love_qinyi > st.qinyu_love_qinyi &&
                     st.love_xueling > st.qinyu_love_xueling;
  qindex = ahead ? 0 : 1;
  NextButton.onClick([this] { onNext(); });
  HuibiaotiButton.onClick([this] { cx_.frame.openScreen(screen::kTitle); });
  ShoucangButton.onClick([this] { cx_.frame.openScreen(screen::kCollection); });
}

void Jiejumain::update() {
  // A press on the collection's button beside the closing line is that button's: its click
  // opens the collection instead of the title.
  if (index == 1 && cx_.frame.pointerPressed() && cx_.frame.pressedOn() != &ShoucangButton) {
    cx_.frame.openScreen(screen::kTitle);
    index = 0;
  }
}

void Jiejumain::remember(EndingEntry::Group group, bool signedUp) {
  if (const EndingEntry* e = findEnding(group, Jieju1Text.text(), signedUp))
    recordEnding(cx_.store, *e, cx_.clock.today());
}

void Jiejumain::onNext() {
  hideAll({&FengxiaoImage, &FengxiaotouImage, &XuelingImage, &XuelingtouImage, &QinyiImage, &QinyitouImage,
           &YimengtouImage, &QinyuImage, &QinyutouImage, &QinyuzuoImage});
  if (yidex == 1)
    lovePage();
  else
    lastPage();
}

void Jiejumain::showHeroine(Element& full, Element& head, const char* text) {
  showAll({&YimengImage, &full, &head});
  Jieju1Text.setText(text);
}

void Jiejumain::lovePage() {
  const int32_t F = st.love_fengxiao, X = st.love_xueling, Q = st.love_qinyi;
  bool won = false;
  if (F >= Q) {
    if (F >= X && F >= 150 && F > st.qinyu_love_fengxiao) {
      showHeroine(FengxiaoImage, FengxiaotouImage, "你和枫晓成为了男女朋友，4年后你们结婚了！");
      won = true;
    }
  } else if (Q > st.qinyu_love_qinyi && Q >= 150 && Q >= X) {
    showHeroine(QinyiImage, QinyitouImage, "你和秦依成为了男女朋友，4年后你们结婚了！");
    won = true;
  }
  if (!won && X > F && X > Q && X >= 150 && X > st.qinyu_love_xueling) {
    showHeroine(XuelingImage, XuelingtouImage, "你和雪凌成为了男女朋友，4年后你们结婚了！");
    won = true;
  }
  if (!won) {
    if (F > 100 || Q > 100 || X > 100)
      Jieju1Text.setText(cx_.random.range(0, 10) <= 2 ? "你相亲成功，并与相亲对象共度一生。"
                                                      : "你相亲失败，孤独终老了......");
    else
      Jieju1Text.setText("你人缘太差了，孤独终老了......");
  }
  remember(EndingEntry::Group::Love);
  yidex = 0;
}

void Jiejumain::lastPage() {
  if (qindex == 0) {
    Jieju1Text.setText("作者没钱买结局cg（哭），点击返回主界面");
    remember(EndingEntry::Group::Rival);
    ShoucangButton.show();
    index = 1;
    return;
  }
  const char* text = "";
  if (st.qinyu_love_fengxiao >= st.love_fengxiao) {
    showAll({&FengxiaoImage, &QinyutouImage, &QinyuzuoImage});
    text = "枫晓和秦宇在一起了,";
  }
  if (st.qinyu_love_xueling >= st.love_xueling) {
    showAll({&XuelingImage, &QinyutouImage, &QinyuzuoImage});
    text = "雪凌和秦宇在一起了，";
  }
  if (*text == '\0') {  // he leads only with Qinyi
    showAll({&QinyiImage, &QinyutouImage, &QinyuzuoImage});
    text = "秦依和秦宇在一起了，";
  }
  Jieju1Text.setText(text);
  remember(EndingEntry::Group::Rival);
  HuibiaotiButton.show();
  ShoucangButton.show();
}

}  // namespace cy
