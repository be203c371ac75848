// The startup center: founding a company, then investing in it and collecting a dividend
// once per turn. `index` is the screen's mode rather than a plain dismiss flag.
#include <cstdint>
#include <string>

#include "screens/amount_field.hpp"
#include "screens/location.hpp"
#include "screens/roster.hpp"

namespace cy {

CY_DECLARE_PLACE(startup)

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

class Chuangyezhongxinmain : public Behaviour {
 public:
  explicit Chuangyezhongxinmain(Context& cx) : loc_(cx, places::startup) {
    Element& amount = cx.ui.input("Zhuzijine");
    // A founded company leaves the mode at kMessage: the next press brings the company page.
    loc_.handle("KaigongsiButton", [this](const Offer& o) {
      loc_.settle(o);
      loc_.index = kMessage;
    });
    loc_.handle(
        "LingqufenhongButton",
        [this](const Offer& o) {
          loc_.st.money = wrapAdd(loc_.st.money, dividend(loc_.st));
          loc_.settle(o);
          loc_.index = kMessage;
        },
        [this] { loc_.index = kMessage; });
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
  void opened() override {
    loc_.open();
    if (loc_.st.kaigongsi == 1) {
      loc_.el("KaigongsiButton").hide();
      showCompanyMenu();
    }
  }
  // Two dismissal steps: after a refused founding back to the founding page; after any other
  // message, once a company exists, to the company page.
  void update() override {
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

  AmountTexts amounts;  // valueText, endValue
  int32_t result = 0;

 private:
  void ChangedValue(const std::string& value) { amounts.changed(loc_.cx.log, value); }
  void EndValue(const std::string& value) { amounts.ended(value, result); }

  // The amount stays set: confirming again invests it again.
  void onQueding() {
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
  void onQuanbuzhuzi() {
    PlayerState& st = loc_.st;
    st.zhuzi = wrapAdd(st.zhuzi, st.money);
    st.money = 0;
    loc_.save();
    leaveEntry();
    loc_.el("ZhuzichenggongText").show();
    loc_.index = kMessage;
  }
  void leaveEntry() {
    loc_.hide(kEntryControls);
    loc_.show(places::startup.opening);
  }
  void showCompanyMenu() {
    loc_.show(kCompanyPage);
    loc_.index = kCompanyMenu;
  }
  Location loc_;
};

}  // namespace

// Founding: any of the three tests failing gives the one refusal.
const Place places::startup = {
    .offers{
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
    .entry = {screen::kStartup, "Chuangyezhongxinmain", {screen::kTownMap, "ChuangyezhongxinButton"}},
    .screen = make<Chuangyezhongxinmain>(),
    .pages = {{"FanhuiButton", "KaigongsiButton"}, {"LingqufenhongButton", "ZhuziButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "KaigongsishibaiText"},
    .opening = {"ShijianPanel", "YimengImage"},
    .code = {"ZhuzishibaiText", "ZhuzichenggongText", "Zhuzijine", "QuedingButton", "QuanbuzhuziButton"},
};

}  // namespace cy
