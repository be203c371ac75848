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
  r.classes["Mapmain"] = [](Context& cx) { return std::make_unique<Mapmain>(cx); };
  r.classes["FXyinhangmain"] = [](Context& cx) { return std::make_unique<FXyinhangmain>(cx); };
  r.classes["Fulicaipiaomain"] = [](Context& cx) { return std::make_unique<Fulicaipiaomain>(cx); };
  r.classes["Kcanguanmain"] = [](Context& cx) { return std::make_unique<Kcanguanmain>(cx); };
  r.classes["Tshangchengmain"] = [](Context& cx) { return std::make_unique<Tshangchengmain>(cx); };
  r.classes["DaDyingyuanmain"] = [](Context& cx) { return std::make_unique<DaDyingyuanmain>(cx); };
  r.classes["Yiyuanmain"] = [](Context& cx) { return std::make_unique<Yiyuanmain>(cx); };
  r.classes["TangtangKTVmain"] = [](Context& cx) { return std::make_unique<TangtangKTVmain>(cx); };
  r.classes["Youleyuanmain"] = [](Context& cx) { return std::make_unique<Youleyuanmain>(cx); };
  r.classes["Shiwusuomain"] = [](Context& cx) { return std::make_unique<Shiwusuomain>(cx); };
}

}  // namespace cy
