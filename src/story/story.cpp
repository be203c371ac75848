#include "screens/registry.hpp"
#include "screens/soon.hpp"
#include "story/datamain.hpp"
#include "story/dialog_guocheng.hpp"
#include "story/gamemain.hpp"
#include "story/guo_chang2.hpp"
#include "story/guochangdonghua.hpp"
#include "story/haogandumain.hpp"
#include "story/jiejumain.hpp"

namespace cy {

void registerStory(Registry& r) {
  r.components["Datamain"] = [](Context& cx) { return std::make_unique<Datamain>(cx); };
  r.classes["Guochangdonghua"] = [](Context& cx) { return std::make_unique<Guochangdonghua>(cx); };
  r.classes["Jiejumain"] = [](Context& cx) { return std::make_unique<Jiejumain>(cx); };
  r.classes["Haogandumain"] = [](Context& cx) { return std::make_unique<Haogandumain>(cx); };
  r.classes["DialogGuocheng"] = [](Context& cx) { return std::make_unique<DialogGuocheng>(cx); };
  r.classes["GuoChang2"] = [](Context& cx) { return std::make_unique<GuoChang2>(cx); };
  r.classes["Gamemain"] = [](Context& cx) { return std::make_unique<Gamemain>(cx); };
}

}  // namespace cy
