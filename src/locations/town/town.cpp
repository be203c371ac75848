#include "locations/town/agency.hpp"
#include "locations/town/amusement.hpp"
#include "locations/town/bank.hpp"
#include "locations/town/cinema.hpp"
#include "locations/town/ktv.hpp"
#include "locations/town/mall.hpp"
#include "locations/town/town_map.hpp"
#include "screens/location.hpp"
#include "screens/registry.hpp"

namespace cy {

// The town places that are their table alone, each declared in a file of its own.
#define CY_TOWN_TABLES(X) X(kHospitalPlace) X(kLotteryPlace) X(kRestaurantPlace)
CY_TOWN_TABLES(CY_DECLARE_PLACE)

void registerTown(Registry& r) {
  registerPlace<Mapmain>(r);
  registerPlace<FXyinhangmain>(r);
  registerPlace<Tshangchengmain>(r);
  registerPlace<DaDyingyuanmain>(r);
  registerPlace<TangtangKTVmain>(r);
  registerPlace<Youleyuanmain>(r);
  registerPlace<Shiwusuomain>(r);
  CY_TOWN_TABLES(CY_REGISTER_PLACE)
}

}  // namespace cy
