#pragma once
#include "platform/host.hpp"

namespace cy {

// The navigation components (sw4 ... sw30, SW3_4, SceneSwtich, UIManager, swshezhi, swback) and the
// marker components choosemain and YiMeng.
void registerNavigation(Registry& r);

}  // namespace cy
