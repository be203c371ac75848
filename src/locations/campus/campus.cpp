#include "locations/campus/beishitangmain.hpp"
#include "locations/campus/chuangyezhongxinmain.hpp"
#include "locations/campus/jianshenfangmain.hpp"
#include "locations/campus/jiaoxueloumain.hpp"
#include "locations/campus/nanshitangmain.hpp"
#include "locations/campus/peixunjigoumain.hpp"
#include "locations/campus/qingyanghumain.hpp"
#include "locations/campus/sdaxuemain.hpp"
#include "locations/campus/tiyuguanmain.hpp"
#include "locations/campus/xueshengzhongxinmain.hpp"
#include "screens/registry.hpp"

namespace cy {

void registerCampus(Registry& r) {
  r.classes["Sdaxuemain"] = make<Sdaxuemain>();
  r.classes["Nanshitangmain"] = make<Nanshitangmain>();
  r.classes["Beishitangmain"] = make<Beishitangmain>();
  r.classes["Jiaoxueloumain"] = make<Jiaoxueloumain>();
  r.classes["Tiyuguanmain"] = make<Tiyuguanmain>();
  r.classes["Jianshenfangmain"] = make<Jianshenfangmain>();
  r.classes["Xueshengzhongxinmain"] = make<Xueshengzhongxinmain>();
  r.classes["Chuangyezhongxinmain"] = make<Chuangyezhongxinmain>();
  r.classes["Qingyanghumain"] = make<Qingyanghumain>();
  r.classes["Peixunjigoumain"] = make<Peixunjigoumain>();
}

}  // namespace cy
