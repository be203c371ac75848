#include "locations/campus/startup.hpp"

#include <cstdint>

#include "platform/text.hpp"
#include "screens/roster.hpp"

namespace cy {
namespace {
using namespace field;

constexpr int32_t kFoundingStat = 220;  // skill and charm each
constexpr double kDividendRate = 0.00015;

// The skeleton's flag is the mode here: a message up, the refusal up, the company page, the entry.
enum Mode : int32_t { kMessage = 0, kRefused = 1, kCompanyMenu = 2, kEntry = 3 };

// ((tech + meili) * rate) * zhuzi in doubles, truncated. The sum is taken exactly, so that
// two huge stats cannot wrap into a negative rate.
int32_t dividend(const PlayerState& st) {
  const double sum = static_cast<double>(int64_t{st.tech} + st.meili);
  return truncSat(sum * kDividendRate * static_cast<double>(st.zhuzi));
}

const Names kEntryControls = {"Zhuzijine", "QuedingButton", "QuanbuzhuziButton"};
const Names kCompanyPage = {"ZhuziButton", "LingqufenhongButton", "FanhuiButton"};
const Names kCompanyMessages = {"ShijianPanel",        "YimengImage",      "KaigongsichenggongText",
                                "LingquchenggongText", "LingqushibaiText", "ZhuzichenggongText",
                                "ZhuzishibaiText"};

// Founding: any of the three tests failing gives the one refusal.
const Place kPlace = {
    screen::kStartup,
    {{"FanhuiButton", "KaigongsiButton"}, {"LingqufenhongButton", "ZhuziButton", "FanhuiButton"}},
    {"ShijianPanel", "YimengImage", "KaigongsishibaiText"},
    {"ShijianPanel", "YimengImage"},
    {
        Offer("KaigongsiButton",
              {gate(tech, Op::Lt, kFoundingStat, "KaigongsishibaiText"),
               gate(meili, Op::Lt, kFoundingStat, "KaigongsishibaiText"),
               pay(money, 10000, "KaigongsishibaiText")},
              {{kaigongsi, 1}}, {{"KaigongsichenggongText"}})
            .inCode(),
        // Paid even when it comes to 0; the turn's dividend then counts as collected.
        Offer("LingqufenhongButton", {gate(fenhong, Op::Ge, 1, "LingqushibaiText")}, {{fenhong, 1}},
              {{"LingquchenggongText"}})
            .onPage(2)
            .inCode("{money}+分红"),
    },
    {"ZhuzishibaiText", "ZhuzichenggongText", "Zhuzijine", "QuedingButton", "QuanbuzhuziButton"},
};
const Listed kListed(kPlace);
}  // namespace

Chuangyezhongxinmain::Chuangyezhongxinmain(Context& cx) : loc_(cx, kPlace) {}

void Chuangyezhongxinmain::opened() {
  loc_.open();
  if (loc_.st.kaigongsi == 1) {
    loc_.el("KaigongsiButton").hide();
    showCompanyMenu();
  }
  Element& amount = loc_.cx.ui.input("Zhuzijine");
  loc_.el("KaigongsiButton").onClick([this] { onKaigongsi(); });
  loc_.el("LingqufenhongButton").onClick([this] { onLingqufenhong(); });
  loc_.el("ZhuziButton").onClick([this] {
    loc_.setPage(kCompanyMenu, false);
    loc_.show(kEntryControls);
    loc_.done(kEntry);
  });
  amount.onTextChanged([this](const std::string& v) { ChangedValue(v); });
  amount.onEditEnded([this](const std::string& v) { EndValue(v); });
  loc_.el("QuedingButton").onClick([this] { onQueding(); });
  loc_.el("QuanbuzhuziButton").onClick([this] { onQuanbuzhuzi(); });
}

// Two dismissal steps: after a refused founding back to the founding page; after any other
// message, once a company exists, to the company page.
void Chuangyezhongxinmain::update() {
  loc_.refresh();
  if (!loc_.pressed()) return;
  if (loc_.index == kRefused) {
    loc_.setPage(1, true);  // the founding page
    loc_.hideMessages();
    loc_.index = kMessage;
  }
  if (loc_.st.kaigongsi == 1 && loc_.index == kMessage) {
    loc_.hide(kCompanyMessages);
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

// A founded company leaves the mode at kMessage: the next press brings the company page.
void Chuangyezhongxinmain::onKaigongsi() {
  const Offer& o = loc_.row("KaigongsiButton");
  loc_.begin(o);
  if (loc_.refuse(o)) return;
  loc_.settle(o);
  loc_.index = kMessage;
}

void Chuangyezhongxinmain::onLingqufenhong() {
  const Offer& o = loc_.row("LingqufenhongButton");
  loc_.begin(o);
  if (!loc_.refuse(o)) {
    loc_.st.money = wrapAdd(loc_.st.money, dividend(loc_.st));
    loc_.settle(o);
  }
  loc_.index = kMessage;
}

// The amount stays set: confirming again invests it again.
void Chuangyezhongxinmain::onQueding() {
  leaveEntry();
  PlayerState& st = loc_.st;
  if (st.money < result) {
    loc_.el("ZhuzishibaiText").show();
  } else {
    st.money = wrapSub(st.money, result);
    st.zhuzi = wrapAdd(st.zhuzi, result);
    loc_.save();
    loc_.el("ZhuzichenggongText").show();
  }
  loc_.index = kMessage;
}

void Chuangyezhongxinmain::onQuanbuzhuzi() {
  PlayerState& st = loc_.st;
  st.zhuzi = wrapAdd(st.zhuzi, st.money);
  st.money = 0;
  loc_.save();
  leaveEntry();
  loc_.el("ZhuzichenggongText").show();
  loc_.index = kMessage;
}

void Chuangyezhongxinmain::leaveEntry() {
  loc_.hide(kEntryControls);
  loc_.show(kPlace.opening);
}

void Chuangyezhongxinmain::showCompanyMenu() {
  loc_.show(kCompanyPage);
  loc_.index = kCompanyMenu;
}

}  // namespace cy
