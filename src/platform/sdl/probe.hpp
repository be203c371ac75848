#pragma once
// Reads back what the backend wrote, for checks: a PNG's size and colours.
#include <cstddef>
#include <string>

namespace cy::sdl {

struct PngStats {
  int width = 0, height = 0;
  size_t colours = 0;  // distinct RGB values
};
bool readPngStats(const std::string& file, PngStats& out, std::string& error);

}  // namespace cy::sdl
