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
  r.classes["Sdaxuemain"] = [](Context& cx) { return std::make_unique<Sdaxuemain>(cx); };
  r.classes["Nanshitangmain"] = [](Context& cx) { return std::make_unique<Nanshitangmain>(cx); };
  r.classes["Beishitangmain"] = [](Context& cx) { return std::make_unique<Beishitangmain>(cx); };
  r.classes["Jiaoxueloumain"] = [](Context& cx) { return std::make_unique<Jiaoxueloumain>(cx); };
  r.classes["Tiyuguanmain"] = [](Context& cx) { return std::make_unique<Tiyuguanmain>(cx); };
  r.classes["Jianshenfangmain"] = [](Context& cx) { return std::make_unique<Jianshenfangmain>(cx); };
  r.classes["Xueshengzhongxinmain"] = [](Context& cx) {
    return std::make_unique<Xueshengzhongxinmain>(cx);
  };
  r.classes["Chuangyezhongxinmain"] = [](Context& cx) {
    return std::make_unique<Chuangyezhongxinmain>(cx);
  };
  r.classes["Qingyanghumain"] = [](Context& cx) { return std::make_unique<Qingyanghumain>(cx); };
  r.classes["Peixunjigoumain"] = [](Context& cx) { return std::make_unique<Peixunjigoumain>(cx); };
}

}  // namespace cy
