#include "screens/registry.hpp"
#include "screens/soon.hpp"

namespace cy {

void registerCampus(Registry& r) {
  for (const char* cls : {"Sdaxuemain", "Nanshitangmain", "Beishitangmain", "Jiaoxueloumain",
                          "Tiyuguanmain", "Jianshenfangmain", "Xueshengzhongxinmain",
                          "Chuangyezhongxinmain", "Qingyanghumain", "Peixunjigoumain"})
    r.classes[cls] = soonScreen();
}

}  // namespace cy
