#pragma once
// Gallery mode (campus-years --gallery DIR): a picture of every state a player can reach on
// each screen, and contact sheets, for looking at the whole game at once.
#include <iosfwd>
#include <string>

#include "platform/display.hpp"
#include "platform/screen_data.hpp"

namespace cy {

// Plays every screen as the game's gallery plan says and, for each state a play reaches, writes
// its script to outDir/scripts/ and plays that in the display to take its picture: NN_name.png
// (the screen as it opens), NN_name_Message....png (the messages shown), a pressed state where
// the plan asks for one; then contact.png (every NN_name.png) and contact_01.png... (every
// picture). Names on err each message no play reaches and each script that failed. Returns an
// exit status: 1 when a script failed or a picture could not be written.
int runGallery(const std::string& outDir, const ScreenCatalog& catalog, Display& display, std::ostream& err);

}  // namespace cy
