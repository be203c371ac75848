#include "screens/location.hpp"
#include "screens/registry.hpp"

namespace cy {

// The town's places, each declared in a file of its own.
// clang-format off
#define CY_TOWN_PLACES(X) \
  X(townMap) X(agency) X(bank) X(cinema) X(hospital) X(ktv) X(lottery) X(mall) X(park) X(restaurant)
// clang-format on
CY_TOWN_PLACES(CY_DECLARE_PLACE)

void registerTown(Registry& r) { CY_TOWN_PLACES(CY_REGISTER_PLACE) }

}  // namespace cy
