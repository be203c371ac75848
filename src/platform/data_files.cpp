#include "platform/data_files.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/resources.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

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

  std::optional<std::vector<std::string>> jsonFiles(const std::string& folder, std::string& error) const override {
    std::error_code ec;
    std::vector<std::string> out;
    for (auto& entry : fs::directory_iterator(dir_ + "/" + folder, ec))
      if (entry.path().extension() == ".json") out.push_back(folder + "/" + entry.path().filename().string());
    if (ec) {
      error = dir_ + "/" + folder + ": " + ec.message();
      return std::nullopt;
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  std::optional<std::string> listed(const std::string& path) const override { return readWhole(dir_ + "/" + path); }

  std::optional<std::string> named(const std::string& path, std::string& why) const override {
    std::string file = fileInside(dir_, path, why);
    if (file.empty()) return std::nullopt;
    return readWhole(file);
  }

 private:
  std::string dir_;
};

class Packed : public DataFiles {
 public:
  Packed(const PackedFile* files, size_t count) : files_(files, files + count) {
    std::sort(files_.begin(), files_.end(),
              [](const PackedFile& a, const PackedFile& b) { return std::string_view(a.path) < b.path; });
  }

  std::optional<std::vector<std::string>> jsonFiles(const std::string& folder, std::string& error) const override {
    std::vector<std::string> out;
    std::string prefix = folder + "/";
    for (auto& f : files_) {
      std::string_view p(f.path);
      if (p.size() > prefix.size() + 5 && p.substr(0, prefix.size()) == prefix &&
          p.find('/', prefix.size()) == std::string_view::npos && p.substr(p.size() - 5) == ".json")
        out.emplace_back(p);
    }
    if (out.empty()) {
      error = folder + ": no such folder";
      return std::nullopt;
    }
    return out;
  }

  std::optional<std::string> listed(const std::string& path) const override {
    for (auto& f : files_)
      if (path == f.path) return std::string(f.bytes, f.size);
    return std::nullopt;
  }

  std::optional<std::string> named(const std::string& path, std::string& why) const override {
    if (const char* outside = pathOutside(path)) {
      why = outside;
      return std::nullopt;
    }
    std::optional<std::string> found = listed(path);
    why = found ? "" : "no such file";
    return found;
  }

 private:
  std::vector<PackedFile> files_;
};
}  // namespace

std::shared_ptr<const DataFiles> diskFiles(const std::string& dataDir) { return std::make_shared<DiskFiles>(dataDir); }

std::shared_ptr<const DataFiles> packedFiles(const PackedFile* files, size_t count) {
  return std::make_shared<Packed>(files, count);
}

}  // namespace cy
