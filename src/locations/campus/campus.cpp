#include "locations/campus/campus_map.hpp"
#include "locations/campus/startup.hpp"
#include "locations/campus/student_center.hpp"
#include "screens/location.hpp"
#include "screens/registry.hpp"

namespace cy {

// The campus places that are their table alone, each declared in a file of its own.
// clang-format off
#define CY_CAMPUS_TABLES(X) \
  X(kGymPlace) X(kLakePlace) X(kNorthCanteenPlace) X(kSouthCanteenPlace) X(kStadiumPlace) X(kTeachingPlace) \
  X(kTrainingPlace)
// clang-format on
CY_CAMPUS_TABLES(CY_DECLARE_PLACE)

void registerCampus(Registry& r) {
  registerPlace<Sdaxuemain>(r);
  registerPlace<Chuangyezhongxinmain>(r);
  registerPlace<Xueshengzhongxinmain>(r);
  CY_CAMPUS_TABLES(CY_REGISTER_PLACE)
}

}  // namespace cy
