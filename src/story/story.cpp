#include "screens/registry.hpp"
#include "screens/soon.hpp"
#include "story/datamain.hpp"
#include "story/guochangdonghua.hpp"

namespace cy {

void registerStory(Registry& r) {
  r.components["Datamain"] = [](Context& cx) { return std::make_unique<Datamain>(cx); };
  r.classes["Guochangdonghua"] = [](Context& cx) { return std::make_unique<Guochangdonghua>(cx); };
  for (const char* cls : {"DialogGuocheng", "GuoChang2", "Gamemain", "Jiejumain", "Haogandumain"})
    r.classes[cls] = soonScreen();
}

}  // namespace cy
