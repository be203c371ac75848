#pragma once
// The files of the data folder as the screen-data loader reads them: from the disk, or packed
// into the program (the browser's build, which has no file system to read).
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cy {

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // The .json files right inside a folder of the data folder ("screens"), as paths relative to
  // the data folder, sorted; nothing, with the reason in `error`, when it cannot be listed.
  virtual std::optional<std::vector<std::string>> jsonFiles(const std::string& folder,
                                                            std::string& error) const = 0;
  // A file jsonFiles() listed; nothing, with the reason in `why`, when it cannot be read.
  virtual std::optional<std::string> listed(const std::string& path, std::string& why) const = 0;
  // A file a screen names ("story/crawl.txt"), or nothing with the reason in `why`: the path is
  // absolute or climbs out with "..", no file is there, or a link leads out of the folder.
  virtual std::optional<std::string> named(const std::string& path, std::string& why) const = 0;
};

// The most a file of the data folder, or a pack of them, may hold: more is no data of this game
// (a screen's file is a few KB, the screens' pack a few hundred).
constexpr std::size_t kLargestDataFile = std::size_t{4} << 20;
constexpr std::size_t kLargestPack = std::size_t{32} << 20;

// The data folder on the disk. Only regular files are read (a FIFO would wait, a device never
// end), and none past kLargestDataFile.
std::shared_ptr<const DataFiles> diskFiles(const std::string& dataDir);

// A regular file read whole, of at most `limit` bytes; nothing, with the reason in `why`, else
// ("larger than the 4 MiB <what> may hold").
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit, const char* what,
                                           std::string& why);

// Files built into the program: a path relative to the data folder and its bytes.
struct PackedFile {
  const char* path;
  const char* bytes;
  std::size_t size;
};

// Files built into the program, and more that arrive later in one pack (the browser's screens
// after the title): for each file its path, a newline, its size in bytes, a newline, its bytes.
class PackedFiles : public DataFiles {
 public:
  PackedFiles(const PackedFile* files, std::size_t count);
  // Adds every file of a pack; "" when taken, else what is wrong and where (then nothing is added).
  std::string addPack(std::string_view pack);

  std::optional<std::vector<std::string>> jsonFiles(const std::string& folder,
                                                    std::string& error) const override;
  std::optional<std::string> listed(const std::string& path, std::string& why) const override;
  std::optional<std::string> named(const std::string& path, std::string& why) const override;

 private:
  std::map<std::string, std::string_view, std::less<>> files_;  // path -> bytes
  std::vector<std::unique_ptr<std::string>> packs_;             // the bytes of packs added
};

}  // namespace cy
