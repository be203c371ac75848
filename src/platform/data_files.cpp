/*
 * Serves the data folder's files through one interface from two sources: the disk, read afresh at
 * each call, or a map from path to bytes in memory. Both list a folder's .json files in sorted
 * order and return contents as copies. The map's views own nothing: bytes given to the constructor
 * must outlive the object, while packs added later are copied and held in packs_.
 */
#include "platform/data_files.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/resources.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

// A return of 0 from fread means the end or an error, and ferror tells them apart, so a partly
// read file gives nothing while an empty file gives an empty string.
std::optional<std::string> readWhole(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string out;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return std::nullopt;
  return out;
}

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

  std::optional<std::string> listed(const std::string& path) const override {
    return readWhole(dir_ + "/" + path);
  }

  std::optional<std::string> named(const std::string& path, std::string& why) const override {
    std::string file = fileInside(dir_, path, why);
    if (file.empty()) return std::nullopt;
    return readWhole(file);
  }

 private:
  std::string dir_;
};

}  // namespace

std::shared_ptr<const DataFiles> diskFiles(const std::string& dataDir) {
  return std::make_shared<DiskFiles>(dataDir);
}

PackedFiles::PackedFiles(const PackedFile* files, size_t count) {
  // emplace keeps the first entry when a path occurs twice, whereas addPack lets the later one
  // win.
  for (size_t i = 0; i < count; ++i)
    files_.emplace(files[i].path, std::string_view(files[i].bytes, files[i].size));
}

// Entries are gathered in `found` and reach files_ only once the whole pack has parsed, so an
// error changes nothing. For "a.txt\n3\nabc" the path and size lines are taken, then 3 bytes; the
// next path would follow directly.
std::string PackedFiles::addPack(std::string_view pack) {
  // The copy sits behind a pointer so that its characters stay put when packs_ grows; the views in
  // files_ point into it.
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
    // At most nine digits, so the largest size, 999999999, cannot overflow size_t in the sum
    // below.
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

std::optional<std::string> PackedFiles::listed(const std::string& path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return std::string(it->second);
}

std::optional<std::string> PackedFiles::named(const std::string& path, std::string& why) const {
  if (const char* outside = pathOutside(path)) {
    why = outside;
    return std::nullopt;
  }
  std::optional<std::string> found = listed(path);
  why = found ? "" : "no such file";
  return found;
}

}  // namespace cy
