#pragma once
// Gallery mode: shots of every screen's message states and a contact sheet.
#include <iosfwd>
#include <string>

#include "platform/display.hpp"
#include "platform/screen_data.hpp"

namespace cy {

// Writes NN_name_Element.png for every message that starts hidden (shown on its panel with the
// buttons hidden), a pressed state on the title and the town map, then contact.png of every
// NN_*.png in outDir. Returns an exit status.
int runGallery(const std::string& outDir, const ScreenCatalog& catalog, Display& display, std::ostream& err);

}  // namespace cy
