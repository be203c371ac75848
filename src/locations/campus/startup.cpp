#include "locations/campus/startup.hpp"

#include <cstdint>

#include "platform/text.hpp"
#include "screens/roster.hpp"

namespace cy {

namespace {
constexpr int32_t kFoundingCost = 10000;
constexpr int32_t kFoundingStat = 220;  // skill and charm each
constexpr double kDividendRate = 0.00015;

enum Mode : int32_t { kMessage = 0, kRefused = 1, kCompanyMenu = 2, kEntry = 3 };

// ((tech + meili) * rate) * zhuzi in doubles, truncated. The sum is taken exactly, so that
// two huge stats cannot wrap into a negative rate.
int32_t dividend(const PlayerState& st) {
  const double sum = static_cast<double>(int64_t{st.tech} + st.meili);
  return truncSat(sum * kDividendRate * static_cast<double>(st.zhuzi));
}
}  // namespace

Chuangyezhongxinmain::Chuangyezhongxinmain(Context& cx)
    : KaigongsiButton(cx.ui.button("KaigongsiButton")),
      FanhuiButton(cx.ui.button("FanhuiButton")),
      ZhuziButton(cx.ui.button("ZhuziButton")),
      LingqufenhongButton(cx.ui.button("LingqufenhongButton")),
      QuedingButton(cx.ui.button("QuedingButton")),
      QuanbuzhuziButton(cx.ui.button("QuanbuzhuziButton")),
      Zhuzijine(cx.ui.input("Zhuzijine")),
      KaigongsishibaiText(cx.ui.get("KaigongsishibaiText")),
      KaigongsichenggongText(cx.ui.get("KaigongsichenggongText")),
      ZhuzichenggongText(cx.ui.get("ZhuzichenggongText")),
      ZhuzishibaiText(cx.ui.get("ZhuzishibaiText")),
      LingquchenggongText(cx.ui.get("LingquchenggongText")),
      LingqushibaiText(cx.ui.get("LingqushibaiText")),
      ShijianPanel(cx.ui.get("ShijianPanel")),
      YimengImage(cx.ui.picture("YimengImage")),
      loc_(cx, screen::kStartup) {}

void Chuangyezhongxinmain::opened() {
  loc_.open();
  if (loc_.st.kaigongsi == 1) {
    KaigongsiButton.hide();
    showCompanyMenu();
  }
  KaigongsiButton.onClick([this] { onKaigongsi(); });
  LingqufenhongButton.onClick([this] { onLingqufenhong(); });
  ZhuziButton.onClick([this] { onZhuzi(); });
  Zhuzijine.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  Zhuzijine.onEditEnded([this](const std::string& v) { EndValue(v); });
  QuedingButton.onClick([this] { onQueding(); });
  QuanbuzhuziButton.onClick([this] { onQuanbuzhuzi(); });
}

void Chuangyezhongxinmain::update() {
  loc_.refresh();
  if (!loc_.pressed()) return;
  if (index == kRefused) {
    showAll({&FanhuiButton, &KaigongsiButton});
    hideAll({&ShijianPanel, &YimengImage, &KaigongsishibaiText});
    index = kMessage;
  }
  if (loc_.st.kaigongsi == 1 && index == kMessage) {
    hideAll({&ShijianPanel, &YimengImage, &KaigongsichenggongText, &LingquchenggongText,
             &LingqushibaiText, &ZhuzichenggongText, &ZhuzishibaiText});
    showCompanyMenu();
  }
}

void Chuangyezhongxinmain::ChangedValue(const std::string& value) {
  valueText = value;
  loc_.cx.log.line("输入了" + value);
}

// A text that does not parse keeps the previous amount.
void Chuangyezhongxinmain::EndValue(const std::string& value) {
  endValue = value;
  if (auto v = parseInt32(value)) result = *v;
}

void Chuangyezhongxinmain::onKaigongsi() {
  hideAll({&FanhuiButton, &KaigongsiButton});
  showAll({&ShijianPanel, &YimengImage});
  PlayerState& st = loc_.st;
  if (st.tech >= kFoundingStat && st.meili >= kFoundingStat && st.money >= kFoundingCost) {
    KaigongsichenggongText.show();
    st.money = wrapSub(st.money, kFoundingCost);
    st.kaigongsi = wrapAdd(st.kaigongsi, 1);
    loc_.save();
  } else {
    KaigongsishibaiText.show();
    index = kRefused;
  }
}

// Paid even when it comes to 0; the turn's dividend then counts as collected.
void Chuangyezhongxinmain::onLingqufenhong() {
  hideAll({&LingqufenhongButton, &ZhuziButton, &FanhuiButton});
  showAll({&ShijianPanel, &YimengImage});
  PlayerState& st = loc_.st;
  if (st.fenhong >= 1) {
    LingqushibaiText.show();
  } else {
    st.fenhong = wrapAdd(st.fenhong, 1);
    st.money = wrapAdd(st.money, dividend(st));
    loc_.save();
    LingquchenggongText.show();
  }
  index = kMessage;
}

void Chuangyezhongxinmain::onZhuzi() {
  hideAll({&LingqufenhongButton, &ZhuziButton, &FanhuiButton});
  showAll({&Zhuzijine, &QuedingButton, &QuanbuzhuziButton});
  index = kEntry;
}

// The amount stays set: confirming again invests it again.
void Chuangyezhongxinmain::onQueding() {
  leaveEntry();
  PlayerState& st = loc_.st;
  if (st.money < result) {
    ZhuzishibaiText.show();
  } else {
    st.money = wrapSub(st.money, result);
    st.zhuzi = wrapAdd(st.zhuzi, result);
    loc_.save();
    ZhuzichenggongText.show();
  }
  index = kMessage;
}

void Chuangyezhongxinmain::onQuanbuzhuzi() {
  PlayerState& st = loc_.st;
  st.zhuzi = wrapAdd(st.zhuzi, st.money);
  st.money = 0;
  loc_.save();
  leaveEntry();
  ZhuzichenggongText.show();
  index = kMessage;
}

void Chuangyezhongxinmain::leaveEntry() {
  hideAll({&Zhuzijine, &QuedingButton, &QuanbuzhuziButton});
  showAll({&YimengImage, &ShijianPanel});
}

void Chuangyezhongxinmain::showCompanyMenu() {
  showAll({&ZhuziButton, &LingqufenhongButton, &FanhuiButton});
  index = kCompanyMenu;
}

}  // namespace cy
