#pragma once
// The files of the data folder as the screen-data loader reads them: from the disk, or packed
// into the program (the browser's build, which has no file system to read).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cy {

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // The .json files right inside a folder of the data folder ("screens"), as paths relative to
  // the data folder, sorted; nothing, with the reason in `error`, when it cannot be listed.
  virtual std::optional<std::vector<std::string>> jsonFiles(const std::string& folder, std::string& error) const = 0;
  // A file jsonFiles() listed; nothing when it cannot be read.
  virtual std::optional<std::string> listed(const std::string& path) const = 0;
  // A file a screen names ("story/crawl.txt"), or nothing with the reason in `why`: the path is
  // absolute or climbs out with "..", no file is there, or a link leads out of the folder.
  virtual std::optional<std::string> named(const std::string& path, std::string& why) const = 0;
};

// The data folder on the disk.
std::shared_ptr<const DataFiles> diskFiles(const std::string& dataDir);

// Files built into the program: a path relative to the data folder and its bytes.
struct PackedFile {
  const char* path;
  const char* bytes;
  std::size_t size;
};
std::shared_ptr<const DataFiles> packedFiles(const PackedFile* files, std::size_t count);

}  // namespace cy
