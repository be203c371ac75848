#pragma once
#include "platform/host.hpp"

namespace cy {

// The navigation components (sw4 ... sw30, SW3_4, SceneSwtich, UIManager, swshezhi, swback) and the
// marker components choosemain and YiMeng.
void registerNavigation(Registry& r);
// A navigation component NAME that opens the screen TARGET (kept when it is there already).
void registerLink(Registry& r, const std::string& name, int32_t target);

// Opens a screen number read from the save ("scenenum" or its slot copy). A number that names
// no screen is a damaged save value: the dorm opens instead and the screen's SunhuaiText is
// shown over it.
void openStoredScreen(Context& cx, int32_t number);

}  // namespace cy
