#include "screens/registry.hpp"
#include "screens/soon.hpp"
#include "story/datamain.hpp"

namespace cy {

void registerStory(Registry& r) {
  r.components["Datamain"] = [](Context& cx) { return std::make_unique<Datamain>(cx); };
  for (const char* cls : {"DialogGuocheng", "GuoChang2", "Gamemain", "Guochangdonghua", "Jiejumain",
                          "Haogandumain"})
    r.classes[cls] = soonScreen();
}

}  // namespace cy
