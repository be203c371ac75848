#include "platform/sqlite/file_transfer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/data_files.hpp"
#include "platform/sqlite/sqlite_store.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

// The path as a player reads it: the home folder as "~".
std::string shown(const std::string& path) {
  const char* home = std::getenv("HOME");
  std::string h = home ? home : "";
  if (!h.empty() && h != "/" && path.rfind(h + "/", 0) == 0) return "~" + path.substr(h.size());
  return path;
}

std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

bool writeAll(int fd, const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

// A store whose file could not be opened again after an import: nothing lands, and the game says so.
class LostBacking : public StoreBacking {
 public:
  explicit LostBacking(std::string why) : why_(std::move(why)) {}
  KeyValues loadAll() override { return {}; }
  bool commit(const KeyValues&) override { return false; }
  bool addTold(const std::vector<std::string>&) override { return false; }
  bool commitSide(const KeyValues&) override { return false; }
  std::string lastError() const override { return why_; }
  bool lost() const override { return true; }

 private:
  std::string why_;
};

}  // namespace

std::string transferFileBeside(const std::string& storePath) {
  fs::path dir = fs::path(storePath).parent_path();
  return (dir.empty() ? fs::path(kTransferFileName) : dir / kTransferFileName).string();
}

std::string writeTransferFile(const std::string& file, const SaveContent& content) {
  const std::string text = formatTransfer(content);
  auto failed = [&](const std::string& why) { return "save file " + file + ": " + why; };
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode))
      return failed(S_ISDIR(st.st_mode) ? "a folder is there"
                                        : "something that is not a regular file is there");
    std::string why;
    std::optional<std::string> old = readRegularFile(file, kLargestTransfer, "a save file", why);
    if (old && *old == text) return {};
    // What is there is kept: it may be the one copy of a game from another device.
    std::string kept = file + "." + fileTimestamp() + ".bak";
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n)
      kept = file + "." + fileTimestamp() + "-" + std::to_string(n) + ".bak";
    if (std::rename(file.c_str(), kept.c_str()) != 0)
      return failed("cannot move the file there aside: " + std::string(std::strerror(errno)));
  } else if (errno != ENOENT) {
    return failed(std::strerror(errno));
  }
  std::string tmp = file + ".new-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return failed(std::string("cannot create: ") + std::strerror(errno));
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  std::string why = ok ? "" : std::strerror(errno ? errno : EIO);
  ::close(fd);
  if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return failed("cannot write: " + why);
  }
  syncFolder(fs::path(file).parent_path().string());
  return {};
}

TransferProblem readTransferFile(const std::string& file, const SaveSchema& schema, SaveContent& out) {
  out = {};
  std::string why;
  std::optional<std::string> text = readRegularFile(file, kLargestTransfer, "a save file", why);
  if (!text) {
    const bool missing = why == std::strerror(ENOENT), large = why.rfind("larger", 0) == 0;
    return {"save file " + file + ": " + why, missing ? "没有找到存档文件"
                                              : large ? "文件太大，不是本游戏的存档"
                                                      : "存档文件读不出来"};
  }
  TransferProblem p = parseTransfer(*text, schema, out);
  if (!p.empty()) p.what = "save file " + file + ": " + p.what;
  return p;
}

std::string importTransferFile(const std::string& file, const std::string& storePath,
                               const SaveSchema& schema, std::string& movedTo) {
  movedTo.clear();
  SaveContent content;
  if (TransferProblem p = readTransferFile(file, schema, content); !p.empty()) return p.what;
  std::string moved = installSave(storePath, content);
  if (moved.rfind("error: ", 0) == 0) return moved.substr(7);
  movedTo = moved;
  return {};
}

FileTransfer::FileTransfer(std::string storePath, const SaveSchema& schema,
                           std::function<void(const std::string&)> say)
    : store_(std::move(storePath)),
      file_(transferFileBeside(store_)),
      schema_(schema),
      say_(std::move(say)) {}

std::string FileTransfer::exportSave(SaveStore& store) {
  size_t left = 0;
  SaveContent content = transferContent(store, schema_, &left);
  if (std::string bad = writeTransferFile(file_, content); !bad.empty()) {
    say_(bad);
    return "导出失败：存档文件写不进去（" + shown(file_) + "）。";
  }
  say_("exported the save to " + file_ +
       (left ? " (left out " + std::to_string(left) + " values the game does not know)" : ""));
  return "存档已导出到 " + shown(file_);
}

bool FileTransfer::importSave(SaveStore& store, std::string& said) {
  SaveContent content;
  if (TransferProblem p = readTransferFile(file_, schema_, content); !p.empty()) {
    say_(p.what);
    said = p.forPlayer == "没有找到存档文件"
               ? "没有找到要导入的存档：请把存档文件放在 " + shown(file_)
               : "导入失败：" + nameOf(file_) + " " + p.forPlayer + "。原来的存档没有改动。";
    return false;
  }
  // What this game holds must be in its file before the file is moved aside.
  if (!store.commit()) {
    say_("save file " + store_ + ": not imported, the game's own progress is not saved yet (" +
         store.lastError() + ")");
    said = "导入失败：当前进度还没存好，原来的存档没有改动。";
    return false;
  }
  store.release().reset();  // the file is closed and its lock let go
  std::string moved = installSave(store_, content);
  const bool installed = moved.rfind("error: ", 0) != 0;
  StoreOpenResult r = openSqliteStore(store_);
  if (!r.backing) {
    say_(r.error);
    store.adopt(std::make_unique<LostBacking>(r.error));
    said = "导入后存档打不开了，本次进度不再保存。";
    return false;
  }
  store.adopt(std::move(r.backing));
  if (!installed) {
    say_(moved.substr(7));
    said = "导入失败：存档写不进去，原来的存档没有改动。";
    return false;
  }
  say_("imported " + file_ + " into " + store_ +
       (moved.empty() ? "" : "; the old save was moved to " + moved));
  said = moved.empty() ? "存档已导入。" : "存档已导入，原来的存档改名保留为 " + nameOf(moved);
  return true;
}

}  // namespace cy
