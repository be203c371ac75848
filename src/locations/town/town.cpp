#include "locations/town/dadyingyuanmain.hpp"
#include "locations/town/fulicaipiaomain.hpp"
#include "locations/town/fxyinhangmain.hpp"
#include "locations/town/kcanguanmain.hpp"
#include "locations/town/mapmain.hpp"
#include "locations/town/shiwusuomain.hpp"
#include "locations/town/tangtangktvmain.hpp"
#include "locations/town/tshangchengmain.hpp"
#include "locations/town/yiyuanmain.hpp"
#include "locations/town/youleyuanmain.hpp"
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
