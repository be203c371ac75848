#include "screens/registry.hpp"
#include "story/datamain.hpp"
#include "story/dialog_guocheng.hpp"
#include "story/gamemain.hpp"
#include "story/guo_chang2.hpp"
#include "story/guochangdonghua.hpp"
#include "story/haogandumain.hpp"
#include "story/jiejumain.hpp"

namespace cy {

void registerStory(Registry& r) {
  r.components["Datamain"] = make<Datamain>();
  r.classes["Guochangdonghua"] = make<Guochangdonghua>();
  r.classes["Jiejumain"] = make<Jiejumain>();
  r.classes["Haogandumain"] = make<Haogandumain>();
  r.classes["DialogGuocheng"] = make<DialogGuocheng>();
  r.classes["GuoChang2"] = make<GuoChang2>();
  r.classes["Gamemain"] = make<Gamemain>();
}

}  // namespace cy
