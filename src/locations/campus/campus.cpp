#include "screens/location.hpp"
#include "screens/registry.hpp"

namespace cy {

// The campus places, each declared in a file of its own.
// clang-format off
#define CY_CAMPUS_PLACES(X) \
  X(campusMap) X(gym) X(lake) X(northCanteen) X(southCanteen) X(stadium) X(startup) X(studentCenter) \
  X(teaching) X(training)
// clang-format on
CY_CAMPUS_PLACES(CY_DECLARE_PLACE)

void registerCampus(Registry& r) { CY_CAMPUS_PLACES(CY_REGISTER_PLACE) }

}  // namespace cy
