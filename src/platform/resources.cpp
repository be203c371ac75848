#include "platform/resources.hpp"

#include <unistd.h>

#include <filesystem>
#include <ostream>

namespace cy {
namespace fs = std::filesystem;

namespace {
std::string exeDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return fs::path(buf).parent_path().string();
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}
}  // namespace

DataPaths findDataPaths() {
  DataPaths p;
  std::string dir = exeDir();
  for (const std::string& cand : {dir + "/data", dir + "/../data", std::string(CY_SOURCE_DATA_DIR)}) {
    std::error_code ec;
    if (fs::is_directory(cand + "/screens", ec)) {
      p.data = fs::weakly_canonical(cand, ec).string();
      break;
    }
  }
  for (const std::string& cand : {dir + "/gen", std::string(CY_GEN_DIR)}) {
    std::error_code ec;
    if (fs::is_directory(cand, ec)) {
      p.gen = fs::weakly_canonical(cand, ec).string();
      break;
    }
  }
  return p;
}

std::string resolveResource(const DataPaths& paths, const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return {};
  for (const std::string* root : {&paths.data, &paths.gen}) {
    if (root->empty()) continue;
    fs::path base = fs::path(*root) / path;
    if (isFile(base)) return base.string();
    for (const char* ext : {".svg", ".png", ".mid"}) {
      fs::path withExt = base;
      withExt += ext;
      if (isFile(withExt)) return withExt.string();
    }
  }
  return {};
}

std::optional<ScreenCatalog> loadGameData(const std::string& program, DataPaths& paths, std::ostream& err) {
  paths = findDataPaths();
  if (paths.data.empty()) {
    err << program << ": cannot find the data folder (data/screens) beside the program\n";
    return std::nullopt;
  }
  try {
    return ScreenCatalog::load(paths.data);
  } catch (const ScreenDataError& e) {
    err << program << ": screen data: " << e.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace cy
