#include "platform/sqlite/sqlite_store.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/sqlite/save_check.hpp"
#include "platform/sqlite/save_log.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;
using savefile::Bytes;
using savefile::Content;
using savefile::oneLine;

constexpr off_t kLockBytes = 0x40000000;  // where SQLite takes its file locks
constexpr const char* kSides[] = {"-wal", "-journal", "-shm"};
constexpr size_t kLargestSave = size_t{1} << 20;  // a save is about 16 KB
constexpr size_t kLargestLog = size_t{16} << 20;  // an earlier version's log reached 4 MB
// A commit writes three pages to the log (the header's stamp, the keys, the seal): the log is
// copied into the file after about four commits and reused from its start, so it stays under
// 64 KB, a few times the save.
constexpr int kCheckpointFrames = 12;
constexpr int kLogBytes = 64 * 1024;

std::string fail(const std::string& path, const std::string& what) {
  return "save file " + path + ": " + oneLine(what);
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string mebibytes(size_t n) { return std::to_string(n >> 20) + " MiB"; }

struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

struct Db {
  sqlite3* db = nullptr;
  ~Db() { sqlite3_close(db); }
  sqlite3* release() { return std::exchange(db, nullptr); }
};

// The game's hold on its save while it plays on it: an exclusive flock on the file, taken
// before anything is read, so of two games started together on one save exactly one plays
// (SQLite's own locks, taken later, could turn both away). The descriptor also reads the file
// back, to notice a copy put over it.
struct FileLock {
  int fd = -1;
  explicit FileLock(int f) : fd(f) {}
  FileLock(const FileLock&) = delete;
  ~FileLock() {
    if (fd >= 0) ::close(fd);
  }
  // False when another game holds it; a file system without flock leaves SQLite's locks.
  bool take() { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }
};
using Lock = std::shared_ptr<FileLock>;

const char* typeName(mode_t m) {
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a FIFO";
  if (S_ISSOCK(m)) return "a socket";
  if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
  return "not a regular file";
}

// Another process holds SQLite's lock on the open file: a game is playing on it.
bool lockedElsewhere(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kLockBytes;
  fl.l_len = 0;
  return ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

off_t sizeOf(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

// At most `limit` bytes of a regular file, read to its end (it may have grown since it was
// looked at); false with the reason, `tooLarge` set when it holds more.
bool readBounded(int fd, size_t limit, Bytes& out, std::string& why, bool* tooLarge = nullptr) {
  out.clear();
  std::vector<unsigned char> buf(64 * 1024);
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd, buf.data(), buf.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    if (out.size() + static_cast<size_t>(n) > limit) {
      if (tooLarge) *tooLarge = true;
      why = "larger than the " + mebibytes(limit);
      return false;
    }
    out.insert(out.end(), buf.begin(), buf.begin() + n);
    at += n;
  }
}

// What is at a side file's name: "" when nothing or a regular file, else what it is.
std::string inspectSide(const std::string& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISLNK(st.st_mode)) {
    if (::stat(p.c_str(), &st) != 0) {
      if (errno == ENOENT) return "a symbolic link to nothing";
      if (errno == ELOOP) return "a loop of symbolic links";
    }
    return "a symbolic link";
  }
  return S_ISREG(st.st_mode) ? "" : typeName(st.st_mode);
}

std::string sideName(const std::string& side) {
  return side == "-wal" ? "log" : side == "-journal" ? "journal" : "shared-memory file";
}

// Renames without replacing anything: false with errno set when `to` exists or cannot be made.
bool renameNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;  // a file system without it
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// A side file renamed to "<name>.<date-time>.aside", kept whole: the new name, or "" with why.
std::string setAside(const std::string& p, std::string& why) {
  const std::string stamp = fileTimestamp();
  std::string target = p + "." + stamp + ".aside";
  for (int n = 2; n < 1000; ++n) {
    if (renameNew(p, target)) {
      syncFolder(fs::path(p).parent_path().string());
      return target;
    }
    if (errno != EEXIST) break;
    target = p + "." + stamp + "-" + std::to_string(n) + ".aside";
  }
  why = std::strerror(errno);
  return {};
}

// The log beside a save, judged against the file: replayed only when it continues the file.
// Every commit of the game moves the stamp in the file's header on by one, from a random start,
// and writes page 1 with it into the log; a log continues the file when the file's stamp lies
// from the one before its first commit to its last (a kill while the log was being copied into
// the file leaves it anywhere there). A backup put in the file's place, or another save, has
// another stamp.
struct LogFit {
  bool replays = false;
  std::string foreign;  // what is wrong with a log that is not replayed ("" when nothing)
  Bytes image;          // the file as SQLite will read it
};

std::string judgeLog(const Bytes& file, const Bytes& wal, LogFit& out) {
  out.image = file;
  if (wal.empty()) return {};
  savelog::Log log = savelog::read(wal);
  if (!log.readable) {
    out.foreign = "is not a log SQLite reads (its header is not one)";
    return {};
  }
  if (log.commits.empty()) return {};  // SQLite replays nothing of it and writes over it
  uint32_t pageSize = uint32_t{file[16]} << 8 | file[17];
  if (pageSize == 1) pageSize = 65536;
  if (log.pageSize != pageSize) {
    out.foreign = "was written for pages of " + std::to_string(log.pageSize) + " bytes, the file has " +
                  std::to_string(pageSize);
    return {};
  }
  const uint32_t stamp = savelog::bigEndian32(file.data() + 60);
  std::optional<uint32_t> first, last;
  bool odd = false;  // a stamp the game never gives
  for (const auto& c : log.commits) {
    if (!c.stamp) continue;  // a commit that left page 1 alone, by another program
    if (!first) first = c.stamp;
    last = c.stamp;
    odd |= *c.stamp == 0 || *c.stamp > savefile::kLastStamp;
  }
  // A file from before the stamps continues only into a log from before them.
  bool fits = true;
  if (stamp == 0)
    for (const auto& c : log.commits) fits &= !c.stamp || *c.stamp == 0;
  else
    fits = !first || (!odd && savefile::stampBetween(stamp, *first, *last));
  if (!fits) {
    out.foreign =
        "does not continue it: written on another state of the file, or for another save "
        "(a backup or another save put in its place?)";
    return {};
  }
  std::optional<Bytes> replayed = savelog::replay(file, wal, log, kLargestSave);
  if (!replayed)
    return "its log would make it larger than the " + mebibytes(kLargestSave) + " a save may hold";
  out.replays = true;
  out.image = std::move(*replayed);
  return {};
}

// Missing folders are made owner-only, whatever the umask.
bool makeFolders(const fs::path& dir, std::string& why) {
  if (dir.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  if (!makeFolders(dir.parent_path(), why)) return false;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    why = "cannot create folder " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  ::chmod(dir.c_str(), 0700);
  return true;
}

// A complete empty save, written whole under a temporary name (locked, so no other start takes
// it for a leftover) and renamed into place: a kill at any moment leaves no save or a whole one.
// The lock stays on the new file.
// `with`: what the new save holds (an imported save); nothing when null.
std::string createFresh(const std::string& path, bool replaceEmpty, Lock& lock, Content& content,
                        const Content* with = nullptr) {
  std::string tmp = path + ".new-XXXXXX";
  Fd fd(::mkostemp(tmp.data(), O_CLOEXEC));
  if (fd.fd < 0) return std::string("cannot create: ") + std::strerror(errno);
  ::flock(fd.fd, LOCK_EX | LOCK_NB);
  content = with ? *with : Content{};
  content.stamp = savefile::randomStamp();
  std::string why;
  Bytes image = savefile::freshImage(content, why);
  for (size_t at = 0; why.empty() && at < image.size();) {
    ssize_t n = ::write(fd.fd, image.data() + at, image.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      why = std::strerror(n < 0 ? errno : EIO);
    else
      at += static_cast<size_t>(n);
  }
  if (why.empty() && ::fsync(fd.fd) != 0) why = std::strerror(errno);
  if (why.empty()) {
    bool moved = replaceEmpty ? std::rename(tmp.c_str(), path.c_str()) == 0 : renameNew(tmp, path);
    if (!moved) why = errno == EEXIST ? "another game created it at the same moment" : std::strerror(errno);
  }
  if (!why.empty()) {
    ::unlink(tmp.c_str());
    return "cannot create: " + why;
  }
  syncFolder(fs::path(path).parent_path().string());
  lock = std::make_shared<FileLock>(fd.release());
  return {};
}

// The save and its side files (a link's target included) for their owner only. Bits are only
// taken away: a save its owner made read-only stays so (and its saves fail, said in the game).
void ownerOnly(const std::string& path) {
  for (std::string p : {path, path + "-wal", path + "-journal", path + "-shm"}) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777 & ~0600) != 0)
      ::chmod(p.c_str(), st.st_mode & 0600);
  }
}

bool mkstempPart(const std::string& s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Untouched for ten minutes: not the work of a game starting now (an earlier version, which
// takes no lock on what it makes, may be running beside this one).
bool stale(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && st.st_mtime < ::time(nullptr) - 600;
}

// What a start of this game killed on the way left behind, by its own names only: a new save
// not yet renamed into place ("save.db.new-XXXXXX", with an earlier version's journal of it),
// unless a game now making one holds it; and the folders earlier versions checked a pending
// log in ("campus-years-check-XXXXXX" in the temporary folder, owned by this user, holding
// nothing but a copy of a save and its side files). Only what has lain untouched a while.
void cleanLeftovers(const std::string& file) {
  std::error_code ec;
  const fs::path p(file), dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  const std::string prefix = p.filename().string() + ".new-";
  std::map<std::string, std::vector<fs::path>> made;  // by the temporary name
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::string rest = name.substr(prefix.size()), key = rest.substr(0, 6);
    bool side = false;
    for (const char* s : kSides) side |= rest.size() > 6 && rest.substr(6) == s;
    if (mkstempPart(key) && (rest.size() == 6 || side)) made[key].push_back(it->path());
  }
  for (auto& [key, paths] : made) {
    Fd held(::open((dir / (prefix + key)).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (held.fd >= 0 && ::flock(held.fd, LOCK_EX | LOCK_NB) != 0) continue;  // being made now
    if (!std::all_of(paths.begin(), paths.end(), stale)) continue;
    for (auto& q : paths)
      if (fs::is_regular_file(fs::symlink_status(q, ec))) fs::remove(q, ec);
  }
  const fs::path tmp = fs::temp_directory_path(ec);
  if (ec) return;
  std::vector<fs::path> checks;
  for (fs::directory_iterator it(tmp, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    struct stat st {};
    if (name.rfind("campus-years-check-", 0) == 0 && mkstempPart(name.substr(19)) &&
        ::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
      checks.push_back(it->path());
  }
  for (auto& d : checks) {
    std::vector<fs::path> inside;
    bool ours = stale(d);
    for (fs::directory_iterator it(d, ec), end; ours && !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      ours =
          fs::is_regular_file(fs::symlink_status(it->path(), ec)) &&
          (name == "save.db" || name == "save.db-wal" || name == "save.db-journal" || name == "save.db-shm");
      ours = ours && stale(it->path());
      inside.push_back(it->path());
    }
    if (!ours || ec) continue;
    for (auto& q : inside) fs::remove(q, ec);
    fs::remove(d, ec);
  }
}

// A file over RLIMIT_FSIZE fails its write (EFBIG) instead of killing the game with SIGXFSZ; a
// handler the program set itself is left alone.
void takeFileSizeLimitAsAFailedWrite() {
  struct sigaction old {};
  if (::sigaction(SIGXFSZ, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
    return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool readOnlyFileSystem(const std::string& path) {
  struct statvfs fs {};
  return ::statvfs(path.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

std::string readOnlyText(const std::string& path, mode_t mode) {
  if (readOnlyFileSystem(path)) return "the save file " + path + " is on a read-only file system";
  char bits[8];
  std::snprintf(bits, sizeof bits, "%04o", static_cast<unsigned>(mode & 07777));
  return "the save file " + path + " is read-only (mode " + bits + ")";
}

// The owner's write bit is the game's own rule for every user: root, who could write anyway,
// does not write a save its owner made read-only.
bool writable(const std::string& path, const struct stat& st) {
  return (st.st_mode & S_IWUSR) && ::access(path.c_str(), W_OK) == 0;
}

constexpr const char* kReadOnlyForPlayer = "存档文件是只读的";
constexpr const char* kFullForPlayer = "存储空间已满";

// The file's bytes are still those the game left: false with `readError` when they cannot be read.
bool sameBytes(int fd, const Bytes& expected, bool& readError) {
  Bytes now;
  std::string why;
  bool tooLarge = false;
  readError = false;
  if (!readBounded(fd, expected.size(), now, why, &tooLarge)) {
    readError = !tooLarge;
    return false;
  }
  return now == expected;
}

std::string changedText(const std::string& path) {
  return "the save file " + path +
         " was changed by another program while the game ran (a copy put over it, or cut short); "
         "what it holds now is kept and nothing more is written";
}

StoreOpenResult openChecked(const std::string& path, Lock lock, const Content* checked);

class SqliteBacking : public StoreBacking {
 public:
  SqliteBacking(sqlite3* db, std::string path, Lock lock, Content content)
      : db_(db), path_(std::move(path)), lock_(std::move(lock)), content_(std::move(content)) {
    sealed_ = content_.stamp != 0;
    struct stat st {};
    if (::fstat(lock_->fd, &st) == 0) {
      dev_ = st.st_dev;
      ino_ = st.st_ino;
    }
    sqlite3_wal_hook(db_, onLog, this);  // instead of SQLite's own checkpoints
  }
  // Closing copies the log into the file: not into bytes another program put there since.
  ~SqliteBacking() override {
    struct stat st {};
    bool readError = false;
    if (!lost_ && ::stat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_ &&
        !sameBytes(lock_->fd, file_, readError) && !readError)
      keepWhatWasPutThere();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(tell_);
    sqlite3_finalize(setSide_);
    sqlite3_close(db_);
  }

  // After the open: a log SQLite has just replayed goes into the file at once, and the file's
  // stamp moves on in the file itself, so no copy of it taken before this start (a backup)
  // continues into a log written after it; a save from before the seal is sealed. When that
  // cannot be written, the first commit of the game does it.
  void begin() {
    if (sizeOf(path_ + "-wal") > 0) checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
    refresh();
    if (write({}, {}, {})) checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
  }

  KeyValues loadAll() override { return KeyValues(content_.values.begin(), content_.values.end()); }
  std::vector<std::string> loadTold() override { return {content_.told.begin(), content_.told.end()}; }
  bool commit(const KeyValues& changes) override { return write(changes, {}, {}); }
  bool addTold(const std::vector<std::string>& names) override { return write({}, names, {}); }
  KeyValues loadSide() override { return KeyValues(content_.side.begin(), content_.side.end()); }
  bool commitSide(const KeyValues& changes) override { return write({}, {}, changes); }
  std::string lastError() const override { return error_; }
  bool lost() const override { return lost_; }
  std::string reasonForPlayer() const override { return reason_; }

 private:
  static int onLog(void* self, sqlite3*, const char*, int frames) {
    static_cast<SqliteBacking*>(self)->logFrames_ = frames;
    return SQLITE_OK;
  }

  bool write(const KeyValues& changes, const std::vector<std::string>& names, const KeyValues& side) {
    if (!ready()) return false;
    Content next = content_;
    for (auto& [key, value] : changes) next.values[key] = value;
    for (auto& name : names) next.told.insert(name);
    for (auto& [name, value] : side) next.side[name] = value;
    next.stamp = sealed_ ? savefile::nextStamp(content_.stamp) : savefile::randomStamp();
    if (!transact(next, changes, names, side)) {
      // Out of room (a full disk, a file-size limit): the log is emptied into the file, so the
      // commit needs the least room, and tried once more.
      if (code_ != SQLITE_FULL && code_ != SQLITE_IOERR) return false;
      checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
      if (!transact(next, changes, names, side)) return false;
    }
    const bool wasSealed = sealed_;
    content_ = std::move(next);
    sealed_ = true;
    error_.clear();
    reason_.clear();
    if (!wasSealed)
      checkpoint(SQLITE_CHECKPOINT_TRUNCATE);  // the seal in the file itself at once
    else if (logFrames_ >= kCheckpointFrames)
      checkpoint(SQLITE_CHECKPOINT_PASSIVE);
    return true;
  }

  bool transact(const Content& next, const KeyValues& changes, const std::vector<std::string>& names,
                const KeyValues& side) {
    if (!exec(db_, "BEGIN IMMEDIATE")) return failed();
    bool ok = true;
    if (!sealed_) {
      std::string make =
          std::string("CREATE TABLE IF NOT EXISTS told(name TEXT PRIMARY KEY) WITHOUT ROWID; ") +
          savefile::kSealTable + "; INSERT INTO seal VALUES(0);";
      ok = exec(db_, make.c_str());
    }
    if (ok && !side.empty()) {  // the table of values beside the keys, made on the first
      std::string make = std::string(savefile::kSideTable).insert(std::strlen("CREATE TABLE "), "IF NOT EXISTS ");
      ok = exec(db_, make.c_str());
    }
    if (ok && !upsert_)
      ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &upsert_,
                              nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < changes.size(); ++i) {
      const auto& [key, value] = changes[i];
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(upsert_, 2, value);
      ok = sqlite3_step(upsert_) == SQLITE_DONE;
      sqlite3_reset(upsert_);
    }
    if (ok && !names.empty() && !tell_)
      ok = sqlite3_prepare_v2(db_, "INSERT OR IGNORE INTO told(name) VALUES(?)", -1, &tell_, nullptr) ==
           SQLITE_OK;
    for (size_t i = 0; ok && i < names.size(); ++i) {
      sqlite3_bind_text(tell_, 1, names[i].data(), static_cast<int>(names[i].size()), SQLITE_STATIC);
      ok = sqlite3_step(tell_) == SQLITE_DONE;
      sqlite3_reset(tell_);
    }
    if (ok && !side.empty() && !setSide_)
      ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO side(name, value) VALUES(?, ?)", -1, &setSide_,
                              nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < side.size(); ++i) {
      const auto& [name, value] = side[i];
      sqlite3_bind_text(setSide_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      sqlite3_bind_int64(setSide_, 2, value);
      ok = sqlite3_step(setSide_) == SQLITE_DONE;
      sqlite3_reset(setSide_);
    }
    std::string seal = "UPDATE seal SET sum = " + std::to_string(savefile::sealOf(next)) +
                       "; PRAGMA user_version = " + std::to_string(next.stamp) + "; COMMIT;";
    if (ok && exec(db_, seal.c_str())) return true;
    failed();
    exec(db_, "ROLLBACK");
    return false;
  }

  // The file can take a commit: still the one opened, writable by the owner's rule, and as the
  // game left it.
  bool ready() {
    if (lost_) return false;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) {
      lost_ = true;
      error_ =
          "the save file " + path_ + " was deleted or replaced while the game ran; nothing more is written";
      // What the log holds goes into the file this game opened, wherever it is now, and the
      // log is emptied, so it is never replayed into whatever took the file's place.
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      return false;
    }
    if (!(st.st_mode & S_IWUSR)) {
      error_ = readOnlyText(path_, st.st_mode);
      reason_ = kReadOnlyForPlayer;
      return false;
    }
    bool readError = false;
    if (sameBytes(lock_->fd, file_, readError)) return true;
    if (readError) {
      error_ = "cannot read the save file " + path_ + " back: " + std::strerror(errno);
      return false;
    }
    keepWhatWasPutThere();
    return false;
  }

  // Same file, other bytes: what was put there is kept; this game's log, which would be
  // replayed into it, is set aside.
  void keepWhatWasPutThere() {
    lost_ = true;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    error_ = changedText(path_);
    std::string why;
    if (sizeOf(path_ + "-wal") > 0) {
      std::string kept = setAside(path_ + "-wal", why);
      error_ += kept.empty() ? "; its log stays as " + path_ + "-wal (" + why + ")"
                             : "; this game's log was set aside as " + kept;
    }
  }

  void checkpoint(int mode) {
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr) == SQLITE_OK) logFrames_ = 0;
    refresh();
  }
  // The file's bytes as the game leaves them: SQLite writes the file only when it checkpoints.
  void refresh() {
    std::string why;
    if (!readBounded(lock_->fd, kLargestSave, file_, why)) file_.clear();
  }

  bool failed() {
    code_ = sqlite3_errcode(db_) & 0xff;
    error_ = oneLine(sqlite3_errmsg(db_));
    reason_ = code_ == SQLITE_READONLY ? kReadOnlyForPlayer : "";
    if (code_ != SQLITE_FULL && code_ != SQLITE_IOERR) return false;
    // SQLite does not keep why a write failed: the two ways a disk runs out of room are looked at.
    struct rlimit limit {};
    struct statvfs disk {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<uintmax_t>(std::max(sizeOf(path_), sizeOf(path_ + "-wal"))) + 16384 > limit.rlim_cur) {
      error_ += " (a file would pass the file-size limit of " + std::to_string(limit.rlim_cur) + " bytes)";
      reason_ = kFullForPlayer;
    } else if (::statvfs(fs::path(path_).parent_path().c_str(), &disk) == 0 &&
               uintmax_t{disk.f_bavail} * disk.f_frsize < 65536) {
      error_ += " (the disk is full)";
      reason_ = kFullForPlayer;
    }
    return false;
  }

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* tell_ = nullptr;
  sqlite3_stmt* setSide_ = nullptr;
  std::string path_;
  Lock lock_;
  Content content_;
  bool sealed_ = false;
  Bytes file_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  int logFrames_ = 0;
  int code_ = SQLITE_OK;
  bool lost_ = false;
  std::string error_, reason_;
};

// A save its owner made read-only (or on a read-only file system): the game plays on its
// values, every commit fails (and the game says so) until the file can be written again; then
// the file, if it is still the same one with the same bytes, is opened and the commit goes in.
class ReadOnlyBacking : public StoreBacking {
 public:
  ReadOnlyBacking(std::string path, Lock lock, Content content, Bytes file)
      : path_(std::move(path)), lock_(std::move(lock)), content_(std::move(content)), file_(std::move(file)) {
    struct stat st {};
    if (::fstat(lock_->fd, &st) == 0) {
      dev_ = st.st_dev;
      ino_ = st.st_ino;
    }
  }
  KeyValues loadAll() override { return KeyValues(content_.values.begin(), content_.values.end()); }
  std::vector<std::string> loadTold() override { return {content_.told.begin(), content_.told.end()}; }
  bool commit(const KeyValues& changes) override { return open() && inner_->commit(changes); }
  bool addTold(const std::vector<std::string>& names) override { return open() && inner_->addTold(names); }
  std::string lastError() const override { return inner_ ? inner_->lastError() : error_; }
  bool lost() const override { return inner_ ? inner_->lost() : lost_; }
  std::string reasonForPlayer() const override { return inner_ ? inner_->reasonForPlayer() : reason_; }

 private:
  bool open() {
    if (inner_) return true;
    if (lost_) return false;
    struct stat st {};
    bool readError = false;
    if (::stat(path_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) {
      lost_ = true;
      error_ =
          "the save file " + path_ + " was deleted or replaced while the game ran; nothing more is written";
      return false;
    }
    if (!sameBytes(lock_->fd, file_, readError) && !readError) {
      lost_ = true;
      error_ = changedText(path_);
      return false;
    }
    if (!writable(path_, st)) {
      error_ = readOnlyText(path_, st.st_mode);
      reason_ = kReadOnlyForPlayer;
      return false;
    }
    StoreOpenResult r = openChecked(path_, lock_, &content_);
    if (!r.backing) {
      error_ = r.error;
      return false;
    }
    inner_ = std::move(r.backing);
    return true;
  }

  std::string path_;
  Lock lock_;
  Content content_;
  Bytes file_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  std::unique_ptr<StoreBacking> inner_;
  bool lost_ = false;
  std::string error_, reason_;
};

// What is at the path: "" with exists set, or why it cannot be a save file.
std::string inspect(const std::string& path, bool& exists) {
  exists = false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return std::strerror(errno);
  }
  if (S_ISLNK(st.st_mode)) {
    if (::stat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return "a symbolic link to nothing (its target does not exist)";
      if (errno == ELOOP) return "a loop of symbolic links";
      return std::strerror(errno);
    }
  }
  if (!S_ISREG(st.st_mode)) return typeName(st.st_mode);
  exists = true;
  return {};
}

// The real open of a file already checked (or just created). `checked`, when given, is what
// the check read: SQLite must read the same, or the file is refused before anything is written.
StoreOpenResult openChecked(const std::string& path, Lock lock, const Content* checked) {
  Db d;
  if (sqlite3_open_v2(path.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return {nullptr, fail(path, d.db ? sqlite3_errmsg(d.db) : "cannot open"), {}};
  sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // until the file is taken
  sqlite3_busy_timeout(d.db, 0);
  // One game at a time on a file; the write-ahead log keeps every commit atomic, and stays small.
  const std::string setup =
      "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
      "PRAGMA journal_size_limit=" +
      std::to_string(kLogBytes) + "; BEGIN IMMEDIATE; COMMIT;";
  if (!exec(d.db, setup.c_str())) {
    int code = sqlite3_errcode(d.db) & 0xff;
    return {nullptr,
            fail(path, code == SQLITE_BUSY || code == SQLITE_LOCKED ? "in use by another running game"
                                                                    : sqlite3_errmsg(d.db)),
            {}};
  }
  Content content;
  if (!savefile::readContent(d.db, content))
    return {nullptr, fail(path, std::string("damaged save file (") + sqlite3_errmsg(d.db) + ")"), {}};
  if (checked && content != *checked)
    return {nullptr,
            fail(path, "damaged save file (SQLite reads it with its log otherwise than the check did)"),
            {}};
  sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  auto backing = std::make_unique<SqliteBacking>(d.release(), path, std::move(lock), std::move(content));
  backing->begin();
  ownerOnly(path);  // the log SQLite has just made
  return {std::move(backing), {}, {}};
}

}  // namespace

std::string fileTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return stamp;
}

void syncFolder(const std::string& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string defaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/campus-years/save.db";
}

StoreOpenResult openSqliteStore(const std::string& path) {
  takeFileSizeLimitAsAFailedWrite();
  bool exists = false;
  std::string bad = inspect(path, exists);
  if (!bad.empty()) return {nullptr, fail(path, bad), {}};

  // SQLite keeps the log beside the file a link points to: so does everything here.
  std::string file = path;
  if (exists) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    if (!ec) file = real.string();
  }
  // A FIFO there would hang SQLite's open; a link it would not follow.
  for (const char* side : kSides)
    if (std::string what = inspectSide(file + side); !what.empty())
      return {nullptr,
              fail(path, "its " + sideName(side) + " " + file + side + " is " + what +
                             ", where the game takes only a regular file; move it away"),
              {}};

  Lock lock;
  Content content;
  Bytes bytes;
  std::string note;
  bool emptyFile = false;
  if (exists) {
    // Decided from the bytes before SQLite opens anything, so a refused file and its log
    // stay exactly as they are.
    lock = std::make_shared<FileLock>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (lock->fd < 0) return {nullptr, fail(path, std::strerror(errno)), {}};
    struct stat st {};
    if (::fstat(lock->fd, &st) != 0 || !S_ISREG(st.st_mode))
      return {nullptr, fail(path, "not a regular file"), {}};
    if (!lock->take() || lockedElsewhere(lock->fd))
      return {nullptr, fail(path, "in use by another running game"), {}};
    const bool logged = sizeOf(file + "-wal") > 0, journaled = sizeOf(file + "-journal") > 0;
    if (st.st_size == 0) {
      if (logged || journaled)
        return {nullptr, fail(path, "damaged save file (empty, with a log beside it)"), {}};
      emptyFile = true;
    } else {
      if (!readBounded(lock->fd, kLargestSave, bytes, bad)) {
        if (bad.rfind("larger", 0) == 0) bad += " a save of this game may hold (a save is about 16 KB)";
        return {nullptr, fail(path, bad), {}};
      }
      bad = savefile::checkHeader(bytes);
      if (!bad.empty()) return {nullptr, fail(path, bad), {}};
      Bytes wal;
      if (logged) {
        Fd log(::open((file + "-wal").c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (log.fd < 0 || !readBounded(log.fd, kLargestLog, wal, bad)) {
          if (log.fd < 0) bad = std::strerror(errno);
          if (bad.rfind("larger", 0) == 0) bad += " a log may hold";
          return {nullptr, fail(path, "cannot read its log " + file + "-wal: " + bad), {}};
        }
      }
      LogFit fit;
      bad = judgeLog(bytes, wal, fit);
      if (bad.empty() && fit.replays) bad = savefile::checkHeader(fit.image);  // page 1 may come from the log
      if (bad.empty()) bad = savefile::checkImage(std::move(fit.image), content);
      if (!bad.empty()) return {nullptr, fail(path, bad), {}};
      // The file passed: what beside it would be replayed into it and does not belong is set
      // aside under a name of its own, kept whole, and said.
      std::vector<std::pair<std::string, std::string>> aside;
      if (journaled)
        aside.emplace_back("-journal", "is a rollback journal, which this game never writes for a save");
      if (!fit.foreign.empty()) aside.emplace_back("-wal", fit.foreign);
      for (auto& [side, why] : aside) {
        std::string err, kept = setAside(file + side, err);
        if (kept.empty())
          return {nullptr,
                  fail(path, "its " + sideName(side) + " " + file + side + " " + why +
                                 ", and cannot be set aside: " + err),
                  {}};
        note += (note.empty() ? "" : "; ") + ("its " + sideName(side) + " " + file + side + " " + why +
                                              "; set aside, not applied, as " + kept);
      }
      if (!note.empty()) note = fail(path, note);
    }
  }
  if (!exists || emptyFile) {
    if (sizeOf(file + "-wal") > 0 || sizeOf(file + "-journal") > 0)
      return {
          nullptr,
          fail(path, "an old log (" + file + "-wal or -journal) is in the way of a new save; move it aside"),
          {}};
    if (!makeFolders(fs::path(file).parent_path(), bad)) return {nullptr, fail(path, bad), {}};
    bad = createFresh(file, emptyFile, lock, content);
    if (!bad.empty()) return {nullptr, fail(path, bad), {}};
    bytes.clear();
  }
  ownerOnly(file);
  StoreOpenResult r;
  struct stat st {};
  if (exists && !emptyFile && ::stat(file.c_str(), &st) == 0 && !writable(file, st) &&
      (!(st.st_mode & S_IWUSR) || errno == EACCES || errno == EROFS)) {
    r.backing =
        std::make_unique<ReadOnlyBacking>(file, std::move(lock), std::move(content), std::move(bytes));
  } else {
    r = openChecked(file, std::move(lock), exists && !emptyFile ? &content : nullptr);
  }
  if (!r.backing) {
    if (!note.empty()) r.error += " (" + note + ")";
    return r;
  }
  r.note = note;
  cleanLeftovers(file);
  return r;
}

std::string moveAside(const std::string& path) {
  std::error_code ec;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  Fd held(S_ISREG(st.st_mode) ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
  if (held.fd >= 0 &&
      (lockedElsewhere(held.fd) || (::flock(held.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)))
    return "error: cannot move " + path + " aside: it is in use by another running game";
  const std::string stamp = fileTimestamp();
  std::string target = path + "." + stamp + ".bak";
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = path + "." + stamp + "-" + std::to_string(n) + ".bak";
  if (std::rename(path.c_str(), target.c_str()) != 0)
    return "error: cannot move " + path + " aside: " + std::strerror(errno);
  // The log goes with its file; a log left behind would be replayed into the new save.
  std::vector<std::string> moved;
  for (const char* side : kSides) {
    std::string from = path + side;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    if (std::rename(from.c_str(), (target + side).c_str()) == 0) {
      moved.push_back(side);
      continue;
    }
    std::string why = std::strerror(errno);
    for (auto& s : moved) std::rename((target + s).c_str(), (path + s).c_str());
    std::rename(target.c_str(), path.c_str());
    return "error: cannot move " + from + " aside: " + why + " (nothing was moved)";
  }
  return target;
}

}  // namespace cy

namespace cy {

std::string installSave(const std::string& path, const SaveContent& in) {
  takeFileSizeLimitAsAFailedWrite();
  bool exists = false;
  if (std::string bad = inspect(path, exists); !bad.empty()) return "error: " + fail(path, bad);
  Content content;
  content.values = in.keys;
  content.told = in.told;
  content.side = in.side;
  std::string why;
  if (savefile::freshImage(content, why).empty())
    return "error: " + fail(path, "cannot make the new save: " + why);
  if (!makeFolders(fs::path(path).parent_path(), why)) return "error: " + fail(path, why);
  std::string moved;
  if (exists) {
    moved = moveAside(path);
    if (moved.rfind("error: ", 0) == 0) return moved;
  }
  Lock lock;
  Content made;
  std::string bad = createFresh(path, false, lock, made, &content);
  if (bad.empty()) return moved;
  // The old save goes back where it was, with what was beside it.
  std::error_code ec;
  if (!moved.empty() && !fs::exists(fs::symlink_status(path, ec)) &&
      std::rename(moved.c_str(), path.c_str()) == 0) {
    for (const char* side : kSides)
      if (fs::exists(fs::symlink_status(moved + side, ec)))
        std::rename((moved + side).c_str(), (path + side).c_str());
    return "error: " + fail(path, bad + " (the old save stays as it was)");
  }
  return "error: " + fail(path, bad + (moved.empty() ? "" : " (the old save is kept as " + moved + ")"));
}

}  // namespace cy
