#pragma once
// Where the game's data lives and how a resource path becomes a file.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_data.hpp"

namespace cy {

struct DataPaths {
  std::string data;  // screen data, pictures, texts, scores
  std::string gen;   // made by the build: music clips, date pictures
};

// The data folder: the first of `candidates` that exists, which must hold screens/. "" with
// the reason in `error` when that folder is not complete or none exists.
std::string chooseDataFolder(const std::vector<std::string>& candidates, std::string& error);

// The data of a program in the folder exeDir: data/ beside it, ../data (a build folder in the
// source tree), ../share/campus-years (an installed program, wherever its prefix was moved),
// then sourceData; the made files in gen/ beside the program, gen/ inside the data folder (as
// installed), then sourceGen. Nothing, with the reason, when chooseDataFolder finds none.
std::optional<DataPaths> dataPathsFor(const std::string& exeDir, const std::string& sourceData,
                                      const std::string& sourceGen, std::string& error);

// dataPathsFor the running program (found through /proc/self/exe) and the source tree it was
// built from.
std::optional<DataPaths> findDataPaths(std::string& error);

// Why a resource path cannot name a file inside a folder (it is empty, absolute or climbs out
// with ".."), or null when it can.
const char* pathOutside(const std::string& path);

// The file of a path under `root` ("story/crawl.txt"), or "" with the reason in `why`: the path
// is absolute or climbs out with "..", no regular file is there, or a symbolic link leads out
// of the folder.
std::string fileInside(const std::string& root, const std::string& path, std::string& why);

// The file for a resource path such as "art/bg/dorm.svg" or "data/17" (extension
// optional: .svg, .png, .mid are tried); "" when there is none.
std::string resolveResource(const DataPaths& paths, const std::string& path);

// Finds the data folder, says on err which one it is, and loads every screen's data; on
// failure says why on err, prefixed with the program's name, and returns nothing.
std::optional<ScreenCatalog> loadGameData(const std::string& program, DataPaths& paths, std::ostream& err);

}  // namespace cy
