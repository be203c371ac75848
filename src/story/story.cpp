#include "screens/location.hpp"
#include "screens/registry.hpp"
#include "story/collection.hpp"
#include "story/crawl.hpp"
#include "story/date_picture.hpp"
#include "story/dialog.hpp"
#include "story/ending.hpp"
#include "story/overview.hpp"
#include "story/pose.hpp"
#include "story/scene.hpp"
#include "story/transition.hpp"
#include "story/variants.hpp"

namespace cy {

CY_DECLARE_PLACE(dorm)

void registerStory(Registry& r) {
  r.components["Datamain"] = make<Datamain>();
  r.components["Yimengpose"] = make<Yimengpose>();
  r.components["Pose"] = make<Pose>();
  r.components["Scenebackdrop"] = make<Scenebackdrop>();
  r.components["Scene"] = make<Scene>();
  r.components["Variants"] = make<Variants>();
  r.classes["Guochangdonghua"] = make<Guochangdonghua>();
  r.classes["Jiejumain"] = make<Jiejumain>();
  r.classes["Haogandumain"] = make<Haogandumain>();
  r.classes["DialogGuocheng"] = make<DialogGuocheng>();
  r.classes["GuoChang2"] = make<GuoChang2>();
  registerPlace(r, places::dorm);
  r.classes["Shoucangmain"] = make<Shoucangmain>();
}

}  // namespace cy
