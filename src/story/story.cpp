#include "screens/registry.hpp"
#include "screens/soon.hpp"
#include "story/datamain.hpp"
#include "story/guochangdonghua.hpp"
#include "story/jiejumain.hpp"

namespace cy {

void registerStory(Registry& r) {
  r.components["Datamain"] = [](Context& cx) { return std::make_unique<Datamain>(cx); };
  r.classes["Guochangdonghua"] = [](Context& cx) { return std::make_unique<Guochangdonghua>(cx); };
  r.classes["Jiejumain"] = [](Context& cx) { return std::make_unique<Jiejumain>(cx); };
  for (const char* cls : {"DialogGuocheng", "GuoChang2", "Gamemain", "Haogandumain"})
    r.classes[cls] = soonScreen();
}

}  // namespace cy
