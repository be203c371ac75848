#pragma once
// Gallery mode (campus-years --gallery DIR): shots of every screen's message states and a
// contact sheet, for looking at the whole game at once.
#include <iosfwd>
#include <string>

#include "platform/display.hpp"
#include "platform/screen_data.hpp"

namespace cy {

// Writes NN_name.png when absent, NN_name_Element.png for every message that starts hidden
// (shown on its panel with the buttons hidden), a pressed state where the game's gallery plan
// asks for one, then contact.png of every NN_*.png in outDir. Returns an exit status.
int runGallery(const std::string& outDir, const ScreenCatalog& catalog, Display& display, std::ostream& err);

}  // namespace cy
