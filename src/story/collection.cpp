#include "story/collection.hpp"

#include <array>

#include "screens/roster.hpp"
#include "screens/terms.hpp"
#include "story/ending.hpp"

namespace cy {
namespace {

using Group = EndingEntry::Group;

const char* const kArt = "art/endings/";

// "事业3级" from "…（事业3级结局，7级最优）"; the best row says so.
std::string careerTag(const std::string& text) {
  const std::string level = "事业";
  size_t at = text.find(level);
  size_t end = text.find("级", at);
  if (at == std::string::npos || end == std::string::npos) return {};
  std::string tag = text.substr(at, end + std::string("级").size() - at);
  if (text.find("最优结局") != std::string::npos) tag += " · 最优";
  return tag;
}

struct Career {
  const char* id;
  bool signedUp;
  int32_t tech, meili, money;  // a graduate who comes to this row
  const char* title;           // title and hint marked for terms::fill
  const char* icon;
  const char* hint;
};

// The rows of the ending's two career tables, each with a graduate who reaches it; a page of
// the collection for the unsigned table and one for each money band of the signed one.
const Career kCareers[] = {
    {"luluwuwei", false, 0, 0, 0, "碌碌无为", "lulu", "没签约，毕业时{tech}不到 300"},
    {"putongxuezhe", false, 300, 0, 0, "普通学者", "xuezhe",
     "没签约，毕业时{tech} 300～399\n每{turn}都去上课"},
    {"keyangongzuozhe", false, 400, 0, 0, "科研工作者", "keyan",
     "没签约，毕业时{tech} 400～599\n{heart}好，课才上得动"},
    {"yuanshi", false, 600, 0, 0, "院士", "yuanshi",
     "没签约，毕业时{tech} 600 以上\n早早存钱，最后多买核桃露"},

    {"qianyue.luluwuwei", true, 0, 0, 0, "碌碌无为", "lulu", "签约了，但{tech}、{meili}都不到 300"},
    {"renqiaidou", true, 0, 300, 0, "人气爱豆", "aidou", "{meili} 300～599，{tech}不到 300\n多接通告"},
    {"guominjiaidou", true, 0, 600, 0, "国民级爱豆", "guomin",
     "{meili} 600 以上，{tech}不到 300\n片酬买香水"},
    {"duliyinyueren", true, 300, 0, 0, "独立音乐人", "yinyue", "{tech} 300 以上，{meili}不到 300"},
    {"renqigeshou", true, 300, 300, 0, "人气歌手", "geshou", "{tech} 300 以上，{meili} 300～599"},
    {"tianwangjuxing", true, 300, 600, 0, "天王巨星", "juxing", "{tech} 300 以上，{meili} 600 以上"},

    {"xiaoqiyejia", true, 0, 0, 1000000, "小企业家", "xiaoqiye",
     "{tech}、{meili}都不到 300\n片酬存进银行吃利息"},
    {"renqiaidou.xiaoqiyejia", true, 0, 300, 1000000, "人气爱豆 · 小企业家", "aidou",
     "{meili} 300～599，{tech}不到 300"},
    {"guominjiaidou.xiaoqiyejia", true, 0, 600, 1000000, "国民级爱豆 · 小企业家", "guomin",
     "{meili} 600 以上，{tech}不到 300"},
    {"duliyinyueren.xiaoqiyejia", true, 300, 0, 1000000, "独立音乐人 · 小企业家", "yinyue",
     "{tech} 300 以上，{meili}不到 300"},
    {"renqigeshou.xiaoqiyejia", true, 300, 300, 1000000, "人气歌手 · 小企业家", "geshou",
     "{tech} 300 以上，{meili} 300～599"},
    {"tianwangjuxing.xiaoqiyejia", true, 300, 600, 1000000, "天王巨星 · 小企业家", "juxing",
     "{tech} 300 以上，{meili} 600 以上"},

    {"daqiyejia", true, 0, 0, 5000001, "大企业家", "daqiye",
     "{tech}不到 500，{meili}不到 300\n开公司，分红存银行"},
    {"renqiaidou.daqiyejia", true, 0, 300, 5000001, "人气爱豆 · 大企业家", "aidou",
     "{tech}不到 500，{meili} 300～599"},
    {"guominjiaidou.daqiyejia", true, 0, 600, 5000001, "国民级爱豆 · 大企业家", "guomin",
     "{tech}不到 500，{meili} 600 以上"},
    {"duliyinyueren.daqiyejia", true, 500, 0, 5000001, "独立音乐人 · 大企业家", "yinyue",
     "{tech} 500 以上，{meili}不到 300"},
    {"renqigeshou.daqiyejia", true, 500, 300, 5000001, "人气歌手 · 大企业家", "geshou",
     "{tech} 500 以上，{meili} 300～699"},
    {"tianwangjuxing.daqiyejia", true, 500, 700, 5000001, "天王巨星 · 大企业家", "juxing",
     "{tech} 500、{meili} 700 以上\n最好的结局"},
};

struct Other {
  const char* id;
  Group group;
  const char* text;   // the ending's own text, as the rules write it
  const char* title;  // title and hint marked for terms::fill
  const char* picture;
  const char* hint;
};

const Other kOthers[] = {
    {"fengxiao", Group::Love, "你和枫晓成为了男女朋友，4年后你们结婚了！", "和{fengxiao}在一起",
     "art/characters/fengxiao_tou.svg", "对{fengxiao}的{love} 150 以上、三人中最高\n还要比{qinyu}对她的高"},
    {"xueling", Group::Love, "你和雪凌成为了男女朋友，4年后你们结婚了！", "和{xueling}在一起",
     "art/characters/xueling_tou.svg", "对{xueling}的{love} 150 以上、比另外两人都高\n还要比{qinyu}对她的高"},
    {"qinyi", Group::Love, "你和秦依成为了男女朋友，4年后你们结婚了！", "和{qinyi}在一起",
     "art/characters/qinyi_tou.svg", "对{qinyi}的{love} 150 以上、三人中最高\n还要比{qinyu}对她的高"},
    {"xiangqinchenggong", Group::Love, "你相亲成功，并与相亲对象共度一生。", "相亲成功", "xiangqin",
     "谁也没追到，但有人{love}过 100\n去相亲，运气好就成"},
    {"xiangqinshibai", Group::Love, "你相亲失败，孤独终老了......", "相亲失败", "xinsui",
     "谁也没追到，但有人{love}过 100\n去相亲，运气差就黄了"},
    {"renyuantaicha", Group::Love, "你人缘太差了，孤独终老了......", "人缘太差", "wuyun",
     "毕业时谁的{love}都没超过 100"},

    {"shuiyemeibeiqiangzou", Group::Rival, "作者没钱买结局cg（哭），点击返回主界面", "谁也没被抢走",
     "art/characters/yimeng_tou.svg", "三个女生那里，你的{love}都比{qinyu}高"},
    {"qinyu.fengxiao", Group::Rival, "枫晓和秦宇在一起了,", "{fengxiao}和{qinyu}在一起了",
     "art/characters/qinyu_tou.svg", "{qinyu}对{fengxiao}的{love}不比你低\n{xueling}那里你领先"},
    {"qinyu.xueling", Group::Rival, "雪凌和秦宇在一起了，", "{xueling}和{qinyu}在一起了",
     "art/characters/qinyu_tou.svg", "{qinyu}对{xueling}的{love}不比你低"},
    {"qinyu.qinyi", Group::Rival, "秦依和秦宇在一起了，", "{qinyi}和{qinyu}在一起了",
     "art/characters/qinyu_tou.svg", "只在{qinyi}那里输给{qinyu}\n{fengxiao}、{xueling}你都领先"},
};

std::vector<EndingEntry> make() {
  std::vector<EndingEntry> out;
  for (const Career& c : kCareers) {
    const int page = !c.signedUp ? 0 : c.money < 1000000 ? 1 : c.money <= 5000000 ? 2 : 3;
    std::string text = careerEnding(c.signedUp ? 1 : 0, c.tech, c.meili, c.money);
    std::string tag = careerTag(text);
    out.push_back({c.id, Group::Career, c.signedUp, std::move(text), page, terms::fill(c.title),
                   std::move(tag), terms::fill(c.hint), std::string(kArt) + c.icon + ".svg"});
  }
  for (const Other& o : kOthers) {
    std::string picture = o.picture;
    if (picture.find('/') == std::string::npos) picture = std::string(kArt) + picture + ".svg";
    out.push_back({o.id, o.group, false, o.text, o.group == Group::Love ? 4 : 5, terms::fill(o.title), "",
                   terms::fill(o.hint), picture});
  }
  return out;
}

}  // namespace

const std::vector<EndingEntry>& endingEntries() {
  static const std::vector<EndingEntry> all = make();
  return all;
}

std::string_view collectionPage(int page) {
  static const char* const kMarked[kCollectionPages] = {
      "事业：没签约，看{tech}",
      "事业：签约艺人，总资产不到100万",
      "事业：签约艺人，总资产100万～500万",
      "事业：签约艺人，总资产超过500万",
      "爱情：毕业后和谁在一起",
      "{qinyu}：谁被他追走了",
  };
  static const auto kPages = [] {
    std::array<std::string, kCollectionPages> out;
    for (int i = 0; i < kCollectionPages; ++i) out[static_cast<size_t>(i)] = terms::fill(kMarked[i]);
    return out;
  }();
  return page >= 0 && page < kCollectionPages ? std::string_view(kPages[static_cast<size_t>(page)]) : "";
}

const EndingEntry* findEnding(EndingEntry::Group group, std::string_view text, bool signedUp) {
  for (const EndingEntry& e : endingEntries())
    if (e.group == group && e.text == text && (group != Group::Career || e.signedUp == signedUp)) return &e;
  return nullptr;
}

std::string endingSide(const EndingEntry& e) { return "ending." + e.id; }

void recordEnding(SaveStore& store, const EndingEntry& e, int32_t today) {
  const std::string name = endingSide(e);
  if (!store.hasSide(name)) store.setSide(name, today);
}

int reachedEndings(const SaveStore& store) {
  int n = 0;
  for (const EndingEntry& e : endingEntries()) n += store.hasSide(endingSide(e)) ? 1 : 0;
  return n;
}

std::string dayText(int32_t yyyymmdd) {
  if (!validDay(yyyymmdd)) return {};
  return std::to_string(yyyymmdd / 10000) + "年" + std::to_string(yyyymmdd / 100 % 100) + "月" +
         std::to_string(yyyymmdd % 100) + "日";
}

Shoucangmain::Shoucangmain(Context& cx)
    : CountText(cx.ui.text("CountText")),
      PageTitle(cx.ui.text("PageTitle")),
      PageText(cx.ui.text("PageText")),
      ShangyiyeButton(cx.ui.button("ShangyiyeButton")),
      XiayiyeButton(cx.ui.button("XiayiyeButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      cx_(cx) {
  for (int i = 1; i <= kCollectionRows; ++i) {
    const std::string n = "Row" + std::to_string(i);
    rows_.push_back({&cx.ui.get(n + "Card"), &cx.ui.get(n + "Dim"), &cx.ui.picture(n + "Image"),
                     &cx.ui.text(n + "Title"), &cx.ui.text(n + "Tag"), &cx.ui.text(n + "Line")});
  }
}

void Shoucangmain::opened() {
  ShangyiyeButton.onClick([this] { showPage(page - 1); });
  XiayiyeButton.onClick([this] { showPage(page + 1); });
  FanhuiButton.onClick([this] { cx_.frame.openScreen(screen::kTitle); });
  CountText.setText("已达成 " + std::to_string(reachedEndings(cx_.store)) + " / " +
                    std::to_string(endingEntries().size()));
  showPage(0);
}

void Shoucangmain::showPage(int p) {
  if (p < 0 || p >= kCollectionPages) return;
  page = p;
  PageTitle.setText(collectionPage(p));
  PageText.setText(std::to_string(p + 1) + " / " + std::to_string(kCollectionPages));
  ShangyiyeButton.setActive(p > 0);
  XiayiyeButton.setActive(p + 1 < kCollectionPages);
  size_t row = 0;
  for (const EndingEntry& e : endingEntries()) {
    if (e.page != p || row >= rows_.size()) continue;
    const Row& r = rows_[row++];
    const std::string side = endingSide(e);
    const bool reached = cx_.store.hasSide(side);
    r.card->setActive(reached);
    r.dim->setActive(!reached);
    r.picture->show();
    r.picture->setPicture(reached ? e.picture : std::string(kArt) + "locked.svg");
    r.title->show();
    r.title->setText(e.title);
    r.tag->show();
    r.tag->setText(e.tag);
    r.line->show();
    const std::string day = dayText(cx_.store.side(side));
    r.line->setText(!reached ? e.hint : day.empty() ? std::string("已达成") : day + " 达成");
  }
  for (; row < rows_.size(); ++row)
    hideAll({rows_[row].card, rows_[row].dim, rows_[row].picture, rows_[row].title, rows_[row].tag,
             rows_[row].line});
}

}  // namespace cy
