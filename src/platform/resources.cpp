#include "platform/resources.hpp"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

namespace cy {
namespace fs = std::filesystem;

namespace {
std::string exeDir() {
  char buf[4096];
  // readlink does not end the string with a zero, so one byte is kept back for it. On failure "."
  // makes the candidates relative to the working folder.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return fs::path(buf).parent_path().string();
}

// Whether `p` is `root` or lies under it, both canonical.
bool under(const fs::path& p, const fs::path& root) {
  // Compares whole path parts, not characters: /a/data2 is not under /a/data, because data2
  // differs from data and root is not used up.
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}
}  // namespace

const char* pathOutside(const std::string& path) {
  fs::path rel(path);
  if (path.empty()) return "an empty path";
  if (rel.is_absolute()) return "an absolute path: name a file inside the data folder";
  // Only a part that is exactly ".." counts, so "a..b" passes, while "a/../b" is refused although
  // it would end inside.
  for (auto& part : rel)
    if (part == "..") return "\"..\" climbs out of the data folder";
  return nullptr;
}

std::string fileInside(const std::string& root, const std::string& path, std::string& why) {
  auto refuse = [&](const char* reason) {
    why = reason;
    return std::string();
  };
  if (const char* outside = pathOutside(path)) return refuse(outside);
  fs::path file = fs::path(root) / path;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    return refuse(fs::exists(file, ec) ? "not a regular file" : "no such file");
  fs::path real = fs::canonical(file, ec);
  fs::path base = ec ? fs::path() : fs::canonical(root, ec);
  if (ec || !under(real, base)) return refuse("a link that leads out of the data folder");
  why.clear();
  return file.string();
}

std::string chooseDataFolder(const std::vector<std::string>& candidates, std::string& error) {
  std::string looked;
  for (const std::string& cand : candidates) {
    std::error_code ec;
    std::string shown = fs::weakly_canonical(cand, ec).string();
    if (ec) shown = cand;
    if (!fs::exists(cand, ec)) {
      looked += (looked.empty() ? "" : ", ") + shown;
      continue;
    }
    // The first folder there decides: a later one would be data of another build.
    if (!fs::is_directory(fs::path(cand) / "screens", ec)) {
      error = "the data folder " + shown + " is not complete: it has no screens/ folder";
      return {};
    }
    return shown;
  }
  error = "no data folder: looked for " + looked;
  return {};
}

std::optional<DataPaths> dataPathsFor(const std::string& exeDir, const std::string& sourceData,
                                      const std::string& sourceGen, std::string& error) {
  DataPaths p;
  p.data = chooseDataFolder(
      {exeDir + "/data", exeDir + "/../data", exeDir + "/../share/campus-years", sourceData}, error);
  if (p.data.empty()) return std::nullopt;
  for (const std::string& cand : {exeDir + "/gen", p.data + "/gen", sourceGen}) {
    std::error_code ec;
    if (fs::is_directory(cand, ec)) {
      p.gen = fs::weakly_canonical(cand, ec).string();
      break;
    }
  }
  return p;
}

std::optional<DataPaths> findDataPaths(std::string& error) {
  return dataPathsFor(exeDir(), CY_SOURCE_DATA_DIR, CY_GEN_DIR, error);
}

std::string resolveResource(const DataPaths& paths, const std::string& path) {
  std::string why;
  for (const std::string* root : {&paths.data, &paths.gen}) {
    if (root->empty()) continue;
    // The path as written comes first, so an exact name wins over one with an ending added.
    for (const char* ext : {"", ".svg", ".png", ".mid"})
      if (std::string file = fileInside(*root, path + ext, why); !file.empty()) return file;
  }
  return {};
}

std::optional<ScreenCatalog> loadGameData(const std::string& program, DataPaths& paths, std::ostream& err) {
  std::string error;
  std::optional<DataPaths> found = findDataPaths(error);
  if (!found) {
    err << program << ": " << error << "\n";
    return std::nullopt;
  }
  paths = *found;
  err << program << ": data folder " << paths.data << "\n";
  try {
    return ScreenCatalog::load(paths.data);
  } catch (const ScreenDataError& e) {
    err << program << ": screen data: " << e.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace cy
