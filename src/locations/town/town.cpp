/*
 * Fills the registry's class table with factories for the town's screens. ScreenHost finds a
 * screen's factory by the class name in its data, so each key must match that text exactly; a name
 * without an entry raises ScreenDataError. Giving two classes one key would leave only the later
 * factory.
 */
#include "locations/town/agency.hpp"
#include "locations/town/amusement.hpp"
#include "locations/town/bank.hpp"
#include "locations/town/cinema.hpp"
#include "locations/town/hospital.hpp"
#include "locations/town/ktv.hpp"
#include "locations/town/lottery.hpp"
#include "locations/town/mall.hpp"
#include "locations/town/restaurant.hpp"
#include "locations/town/town_map.hpp"
#include "screens/registry.hpp"

namespace cy {

void registerTown(Registry& r) {
  r.classes["Mapmain"] = make<Mapmain>();
  r.classes["FXyinhangmain"] = make<FXyinhangmain>();
  r.classes["Fulicaipiaomain"] = make<Fulicaipiaomain>();
  r.classes["Kcanguanmain"] = make<Kcanguanmain>();
  r.classes["Tshangchengmain"] = make<Tshangchengmain>();
  r.classes["DaDyingyuanmain"] = make<DaDyingyuanmain>();
  r.classes["Yiyuanmain"] = make<Yiyuanmain>();
  r.classes["TangtangKTVmain"] = make<TangtangKTVmain>();
  r.classes["Youleyuanmain"] = make<Youleyuanmain>();
  r.classes["Shiwusuomain"] = make<Shiwusuomain>();
}

}  // namespace cy
