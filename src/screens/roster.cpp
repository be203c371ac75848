#include "screens/roster.hpp"

#include <algorithm>

#include "screens/offer.hpp"

namespace cy::screen {

const std::vector<RosterEntry>& roster() {
  static const std::vector<RosterEntry> r = [] {
    // The screens that are no place; every place comes from its declaration.
    std::vector<RosterEntry> all = {
        {kTitle, "GameManager", false},       {kDialog, "DialogGuocheng", false},
        {kChoice, "choosemain", false},       {kCrawl, "GuoChang2", false},
        {kOverview, "Haogandumain", false},   {kTransition, "Guochangdonghua", false},
        {kSettings, "Shezhimain", false},     {kEnding, "Jiejumain", false},
        {kCollection, "Shoucangmain", false},
    };
    for (const Place* p : allPlaces()) all.push_back({p->entry.number, p->entry.className, true});
    std::sort(all.begin(), all.end(),
              [](const RosterEntry& a, const RosterEntry& b) { return a.number < b.number; });
    return all;
  }();
  return r;
}

}  // namespace cy::screen
