#include "platform/data_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/resources.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

class DiskFiles : public DataFiles {
 public:
  explicit DiskFiles(std::string dir) : dir_(std::move(dir)) {}

  std::optional<std::vector<std::string>> jsonFiles(const std::string& folder,
                                                    std::string& error) const override {
    std::error_code ec;
    std::vector<std::string> out;
    // With ec passed, a folder that cannot be opened gives an end iterator instead of an
    // exception; the loop is skipped and the reason is reported below.
    for (auto& entry : fs::directory_iterator(dir_ + "/" + folder, ec))
      if (entry.path().extension() == ".json") out.push_back(folder + "/" + entry.path().filename().string());
    if (ec) {
      error = dir_ + "/" + folder + ": " + ec.message();
      return std::nullopt;
    }
    // Directory order is unspecified; sorting gives the same order on each machine, as the map of
    // PackedFiles does.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::optional<std::string> listed(const std::string& path, std::string& why) const override {
    return readRegularFile(dir_ + "/" + path, kLargestDataFile, "a data file", why);
  }

  std::optional<std::string> named(const std::string& path, std::string& why) const override {
    std::string file = fileInside(dir_, path, why);
    if (file.empty()) return std::nullopt;
    return readRegularFile(file, kLargestDataFile, "a data file", why);
  }

 private:
  std::string dir_;
};

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, size_t limit, const char* what,
                                           std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode)                          ? "a folder, not a file"
          : S_ISFIFO(st.st_mode)                       ? "a FIFO, not a regular file"
          : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device, not a regular file"
                                                       : "not a regular file";
  } else {
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) why = std::strerror(errno);
      if (n <= 0) break;
      if (out.size() + static_cast<size_t>(n) > limit) {
        why = "larger than the " + std::to_string(limit >> 20) + " MiB " + what + " may hold";
        break;
      }
      out.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (!why.empty()) return std::nullopt;
  return out;
}

std::shared_ptr<const DataFiles> diskFiles(const std::string& dataDir) {
  return std::make_shared<DiskFiles>(dataDir);
}

PackedFiles::PackedFiles(const PackedFile* files, size_t count) {
  // emplace keeps the first entry when a path occurs twice, whereas addPack lets the later one
  // win.
  for (size_t i = 0; i < count; ++i)
    files_.emplace(files[i].path, std::string_view(files[i].bytes, files[i].size));
}

std::string PackedFiles::addPack(std::string_view pack) {
  if (pack.size() > kLargestPack)
    return "the pack holds " + std::to_string(pack.size()) + " bytes, more than the " +
           std::to_string(kLargestPack >> 20) + " MiB a pack may hold";
  auto bytes = std::make_unique<std::string>(pack);
  std::string_view rest(*bytes);
  std::vector<std::pair<std::string, std::string_view>> found;
  auto line = [&](std::string_view& out) {
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;
    out = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
  };
  while (!rest.empty()) {
    std::string where = "file " + std::to_string(found.size() + 1) + " of the pack";
    std::string_view path, size;
    if (!line(path) || path.empty() || pathOutside(std::string(path)))
      return where + ": expected a path inside the data folder";
    size_t n = 0;
    if (!line(size) || size.empty() || size.size() > 9 ||
        size.find_first_not_of("0123456789") != std::string_view::npos)
      return std::string(path) + " in the pack: expected its size in bytes";
    for (char c : size) n = n * 10 + static_cast<size_t>(c - '0');
    if (n > rest.size())
      return std::string(path) + " in the pack: " + std::to_string(n) + " bytes announced, " +
             std::to_string(rest.size()) + " left";
    found.emplace_back(path, rest.substr(0, n));
    rest.remove_prefix(n);
  }
  for (auto& [path, body] : found) files_[path] = body;
  packs_.push_back(std::move(bytes));
  return "";
}

std::optional<std::vector<std::string>> PackedFiles::jsonFiles(const std::string& folder,
                                                               std::string& error) const {
  std::vector<std::string> out;
  std::string prefix = folder + "/";
  // The map is sorted, so the paths sharing the prefix stand together, from lower_bound to the
  // first mismatch.
  for (auto it = files_.lower_bound(prefix);
       it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    std::string_view p(it->first);
    // The 5 is the length of ".json": a name needs at least one character before it, and a second
    // slash means a subfolder, so "screens/a/b.json" is left out of "screens".
    if (p.size() > prefix.size() + 5 && p.find('/', prefix.size()) == std::string_view::npos &&
        p.substr(p.size() - 5) == ".json")
      out.emplace_back(p);
  }
  // The map has no folders of its own, so one without direct .json files counts as missing; the
  // disk version returns an empty list for it.
  if (out.empty()) {
    error = folder + ": no such folder";
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> PackedFiles::listed(const std::string& path, std::string& why) const {
  auto it = files_.find(path);
  if (it == files_.end()) {
    why = "no such file";
    return std::nullopt;
  }
  return std::string(it->second);
}

std::optional<std::string> PackedFiles::named(const std::string& path, std::string& why) const {
  if (const char* outside = pathOutside(path)) {
    why = outside;
    return std::nullopt;
  }
  std::optional<std::string> found = listed(path, why);
  if (found) why.clear();
  return found;
}

}  // namespace cy
