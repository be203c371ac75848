#pragma once
// Where the game's data lives and how a resource path becomes a file.
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/screen_data.hpp"

namespace cy {

struct DataPaths {
  std::string data;  // screen data, pictures, texts, scores
  std::string gen;   // made by the build: music clips, date pictures
};

// Looks beside the executable, then in the source tree it was built from.
DataPaths findDataPaths();

// The file for a resource path such as "art/bg/dorm.svg" or "data/17" (extension
// optional: .svg, .png, .mid are tried); "" when there is none.
std::string resolveResource(const DataPaths& paths, const std::string& path);

// Finds the data folder and loads every screen's data; on failure says why on err,
// prefixed with the program's name, and returns nothing.
std::optional<ScreenCatalog> loadGameData(const std::string& program, DataPaths& paths, std::ostream& err);

}  // namespace cy
