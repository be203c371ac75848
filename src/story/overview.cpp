#include "story/overview.hpp"

#include <string>
#include <utility>

#include "screens/roster.hpp"
#include "screens/terms.hpp"
#include "story/turn_summary.hpp"

namespace cy {

Haogandumain::Haogandumain(Context& cx)
    : Love_fengxiaoText(cx.ui.text("Love_fengxiaoText")),
      Love_xuelingText(cx.ui.text("Love_xuelingText")),
      Love_qinyiText(cx.ui.text("Love_qinyiText")),
      Love_qinyuText(cx.ui.text("Love_qinyuText")),
      QinyuButton(cx.ui.button("QinyuButton")),
      Canvas(cx.ui.get("Canvas")),
      Canvas2(cx.ui.get("Canvas2")),
      Qin_meiliText(cx.ui.text("Qin_meiliText")),
      Qin_techText(cx.ui.text("Qin_techText")),
      Qin_heartText(cx.ui.text("Qin_heartText")),
      Qin_moneyText(cx.ui.text("Qin_moneyText")),
      Qin_love_fengxiaoText(cx.ui.text("Qin_love_fengxiaoText")),
      Qin_love_xuelingText(cx.ui.text("Qin_love_xuelingText")),
      Qin_love_qinyiText(cx.ui.text("Qin_love_qinyiText")),
      Qin_love_yimengText(cx.ui.text("Qin_love_yimengText")),
      cx_(cx),
      goal_{&cx.ui.text("Row1Goal"), &cx.ui.text("Row2Goal"), &cx.ui.text("Row3Goal")} {}

// Records its own number here, after the back button has read where the player came from.
void Haogandumain::opened() {
  loadCommon(st, cx_.store);
  scenenum = recordScreen(cx_.store, screen::kOverview);
  QinyuButton.onClick([this] { onQinyu(); });
  showGoals();
  // The last turn's summary, as the transition showed it, for the whole of the next turn.
  const TurnSummary summary = lastTurn(cx_.store, st);
  cx_.ui.text("SummaryTitle").setText(summaryTitle(summary, st, terms::fill("上{turn}小结")));
  cx_.ui.text("SummaryText").setText(summaryText(summary, st));
}

// A heroine is won at graduation with at least this much affection and more than the rival's.
constexpr int32_t kWinAffection = 150;

void Haogandumain::showGoals() {
  const std::pair<int32_t, int32_t> rows[] = {{st.love_fengxiao, st.qinyu_love_fengxiao},
                                              {st.love_xueling, st.qinyu_love_xueling},
                                              {st.love_qinyi, st.qinyu_love_qinyi}};
  for (int i = 0; i < 3; ++i) {
    auto [mine, his] = rows[i];
    std::string rival = std::string(terms::kQinyu) + " " + std::to_string(his);
    if (mine >= kWinAffection && mine > his) goal_[i]->setText(rival + " · 已达成，保持领先");
    else if (mine > his) goal_[i]->setText(rival + " · 离150还差" + std::to_string(int64_t{kWinAffection} - mine));
    else if (mine == his) goal_[i]->setText(rival + " · 要比他高才行");
    else goal_[i]->setText(rival + " · 他暂时领先");
  }
}

void Haogandumain::update() {
  Love_fengxiaoText.setText(std::to_string(st.love_fengxiao));
  Love_xuelingText.setText(std::to_string(st.love_xueling));
  Love_qinyiText.setText(std::to_string(st.love_qinyi));
  Love_qinyuText.setText(std::to_string(st.love_qinyu));
}

// The labels are filled while the first canvas is already hidden and the second not yet shown, so
// no old text appears. The values are those loaded by opened.
void Haogandumain::onQinyu() {
  Canvas.hide();
  const std::pair<Element*, int32_t> values[] = {
      {&Qin_meiliText, st.qinyu_meili},
      {&Qin_techText, st.qinyu_tech},
      {&Qin_heartText, st.qinyu_heart},
      {&Qin_moneyText, st.qinyu_money},
      {&Qin_love_fengxiaoText, st.qinyu_love_fengxiao},
      {&Qin_love_xuelingText, st.qinyu_love_xueling},
      {&Qin_love_qinyiText, st.qinyu_love_qinyi},
      {&Qin_love_yimengText, st.love_qinyu},
  };
  for (const auto& [label, value] : values) label->setText(std::to_string(value));
  Canvas2.show();
}

}  // namespace cy
