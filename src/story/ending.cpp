#include "story/ending.hpp"

#include "screens/roster.hpp"

namespace cy {

std::string careerEnding(int32_t qianyueyiren, int32_t tech, int32_t meili, int32_t money) {
  if (qianyueyiren != 1) {
    if (tech < 300) return "碌碌无为（事业1级结局，7级最优）";
    if (tech < 400) return "普通学者（事业2级结局，7级最优）";
    if (tech < 600) return "科研工作者（事业3级结局，7级最优）";
    return "院士（事业5级结局，7级最优）";
  }
  // [money band][skill at or above the band's cut][charm band]
  static const char* const kSigned[3][2][3] = {
      {{"碌碌无为（事业1级结局，7级最优）", "人气爱豆（事业2级结局，7级最优）",
        "国民级爱豆（事业3级结局，7级最优）"},
       {"独立音乐人（事业2级结局，7级最优）", "人气歌手（事业3级结局，7级最优）",
        "天王巨星（事业4级结局，7级最优）"}},
      {{"小企业家（事业2级结局，7级最优）", "人气爱豆,小企业家（事业3级结局，7级最优）",
        "国民级爱豆,小企业家（事业4级结局，7级最优）"},
       {"独立音乐人,小企业家（事业3级结局，7级最优）", "人气歌手,小企业家（事业4级结局，7级最优）",
        "天王巨星,小企业家（事业5级结局，7级最优）"}},
      {{"大企业家（事业3级结局，7级最优）", "人气爱豆,大企业家（事业4级结局，7级最优）",
        "国民级爱豆,大企业家（事业5级结局，7级最优）"},
       {"独立音乐人,大企业家（事业5级结局，7级最优）", "人气歌手,大企业家（事业6级结局，7级最优）",
        "天王巨星,大企业家（事业7级结局，最优结局）"}},
  };
  const int band = money < 1000000 ? 0 : money <= 5000000 ? 1 : 2;
  const int skilled = tech >= (band == 2 ? 500 : 300) ? 1 : 0;
  const int32_t charmTop = band == 2 && skilled ? 700 : 600;
  const int charm = meili < 300 ? 0 : meili < charmTop ? 1 : 2;
  return kSigned[band][skilled][charm];
}

int32_t finalMoney(const PlayerState& st) {
  const double payout = static_cast<double>(wrapAdd(st.tech, st.meili)) * 0.0002 * static_cast<double>(st.zhuzi);
  return wrapAdd(wrapAdd(st.money, st.cunkuan), truncSat(payout));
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
  if (yidex == 1) lovePage();
  else lastPage();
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
