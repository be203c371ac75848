#pragma once
// A window backend: draws the open screen, turns mouse and touch into pointer input,
// and owns the real music player.
#include <memory>
#include <string>
#include <vector>

#include "platform/host.hpp"
#include "platform/resources.hpp"

namespace cy {

struct DisplayOptions {
  DataPaths paths;
  std::string font;       // --font, "" for the default
  bool scripted = false;  // driven by a script: no pacing, input from the script
};

class Display {
 public:
  virtual ~Display() = default;
  virtual AudioPlayer& audio() = 0;
  // Gathers this frame's input; false when the player closed the window or pressed Esc.
  virtual bool poll(ScreenHost& host, PointerInput& input) = 0;
  // Draws the open screen.
  virtual void present(ScreenHost& host) = 0;
  // Waits for the next frame (vsync or 60 per second) and returns its duration in seconds.
  virtual double pace() = 0;
  virtual bool savePng(const std::string& path, std::string& error) = 0;
  // Shows this button pressed in the next frames (null: as the pointer says), for shots.
  virtual void showPressed(const Element*) {}
  // Shows this button's long-press card in the next frames (null: as the pointer says), for shots.
  virtual void showCard(const Element*) {}
  // Writes one picture of the given PNG files side by side, each labelled with its name.
  virtual bool saveContactSheet(const std::vector<std::string>& pictures, const std::string& path,
                                std::string& error) {
    (void)pictures;
    error = "this display cannot write " + path;
    return false;
  }
};

// Null with an error message when no window can be opened.
std::unique_ptr<Display> makeWindowDisplay(const DisplayOptions& options, std::string& error);

// A box of its own telling a player who started the game from an icon (no terminal to read) why
// it stops before its window opens; waits for the player to close it. Nothing where no window
// can be shown.
void tellPlayerAtStart(const std::string& title, const std::string& text);

}  // namespace cy
