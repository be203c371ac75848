/*
 * Fills the registry's class table with the ten campus screens, each under a string spelled like
 * its C++ class. The compiler can't check that match, so renaming a class leaves its key as it
 * was.
 */
#include "locations/campus/campus_map.hpp"
#include "locations/campus/gym.hpp"
#include "locations/campus/lake.hpp"
#include "locations/campus/north_canteen.hpp"
#include "locations/campus/south_canteen.hpp"
#include "locations/campus/stadium.hpp"
#include "locations/campus/startup.hpp"
#include "locations/campus/student_center.hpp"
#include "locations/campus/teaching.hpp"
#include "locations/campus/training.hpp"
#include "screens/registry.hpp"

namespace cy {

// Entries are assigned through [], so a second screen under the same key would replace the first
// without an error.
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
