#include "platform/sqlite/sqlite_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace cy {
namespace {
namespace fs = std::filesystem;

constexpr int kApplicationId = 0x43595331;  // "CYS1"
constexpr const char* kMagic = "SQLite format 3";
constexpr off_t kLockBytes = 0x40000000;  // where SQLite takes its file locks
constexpr const char* kSides[] = {"-wal", "-journal", "-shm"};

std::string fail(const std::string& path, const std::string& what) { return "save file " + path + ": " + what; }

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

struct Db {
  sqlite3* db = nullptr;
  ~Db() { sqlite3_close(db); }
  sqlite3* release() {
    sqlite3* d = db;
    db = nullptr;
    return d;
  }
};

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

bool nonEmpty(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && st.st_size > 0;
}

bool readAll(int fd, std::vector<unsigned char>& out, std::string& why) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? std::strerror(errno) : "the file shrank while it was read";
      return false;
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

uint32_t bigEndian(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The first 100 bytes, checked by hand: SQLite never sees a file that is not ours.
std::string checkHeader(const std::vector<unsigned char>& b) {
  if (b.size() < 16 || std::memcmp(b.data(), kMagic, 16) != 0) return "not a save file of this game";
  if (b.size() < 100) return "damaged save file (cut short)";
  if (bigEndian(b.data() + 68) != static_cast<uint32_t>(kApplicationId)) return "not a save file of this game";
  return {};
}

std::string firstText(sqlite3* db, const char* sql, bool& ok) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  ok = false;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) ok = true;
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out = t ? t : "";
    }
  }
  sqlite3_finalize(st);
  return out;
}

KeyValues readValues(sqlite3* db) {
  KeyValues out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out.emplace_back(k ? k : "", static_cast<int32_t>(sqlite3_column_int64(st, 1)));
  }
  sqlite3_finalize(st);
  return out;
}

// The checks a save passes before the game uses it; "" when it does (its values then in values).
std::string checkContent(sqlite3* db, KeyValues* values) {
  bool ok = false;
  std::string check = firstText(db, "PRAGMA integrity_check(1)", ok);
  if (!ok) return std::string("damaged save file (") + sqlite3_errmsg(db) + ")";
  if (check != "ok") return "damaged save file (" + check + ")";
  std::string cols =
      firstText(db, "SELECT count(*) FROM pragma_table_info('kv') WHERE name IN ('key','value')", ok);
  if (!ok || cols != "2") return "damaged save file (table kv missing)";
  std::string bad = firstText(db,
                              "SELECT quote(key) || ' holds ' || quote(value) FROM kv WHERE typeof(key) <> 'text' "
                              "OR typeof(value) <> 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647 LIMIT 1",
                              ok);
  if (!ok) return std::string("damaged save file (") + sqlite3_errmsg(db) + ")";
  if (!bad.empty()) return "damaged save file (key " + bad + ", not a 32-bit integer)";
  if (values) *values = readValues(db);
  return {};
}

// The file alone, from memory: SQLite cannot write to it or to anything beside it.
std::string checkInMemory(std::vector<unsigned char> bytes, KeyValues* values) {
  bytes[18] = bytes[19] = 1;  // read as a plain file: the copy has no log
  Db d;
  if (sqlite3_open_v2(":memory:", &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return "cannot check the file: out of memory";
  auto n = static_cast<sqlite3_int64>(bytes.size());
  auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(n)));
  if (!buf) return "cannot check the file: out of memory";
  std::memcpy(buf, bytes.data(), bytes.size());
  if (sqlite3_deserialize(d.db, "main", buf, n, n, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
      SQLITE_OK)
    return std::string("damaged save file (") + sqlite3_errmsg(d.db) + ")";
  return checkContent(d.db, values);
}

bool copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// The file with its pending log, as SQLite would recover it, checked on a private copy.
std::string checkCopy(const std::string& path, KeyValues* values) {
  std::error_code ec;
  std::string tmpl = (fs::temp_directory_path(ec) / "campus-years-check-XXXXXX").string();
  if (ec || !::mkdtemp(tmpl.data())) return std::string("cannot check the file: no temporary folder: ") + std::strerror(errno);
  fs::path dir = tmpl;
  std::string copy = (dir / "save.db").string(), why;
  bool copied = copyFile(path, copy);
  for (const char* side : {"-wal", "-journal"})
    if (copied && fs::exists(path + side, ec)) copied = copyFile(path + side, copy + side);
  if (!copied) {
    why = "cannot check the file: cannot copy it and its log";
  } else {
    Db d;
    if (sqlite3_open_v2(copy.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      why = std::string("damaged save file (") + sqlite3_errmsg(d.db) + ")";
    } else {
      // A copy thrown away after the check: nothing of it needs to reach the disk.
      sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      exec(d.db, "PRAGMA synchronous=OFF");
      why = checkContent(d.db, values);
    }
  }
  fs::remove_all(dir, ec);
  return why;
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

void syncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A complete empty save under a temporary name, then renamed into place: a kill at any
// moment leaves either no save or a whole one.
std::string createFresh(const std::string& path, bool replaceEmpty) {
  fs::path target(path);
  std::string tmp = path + ".new-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  std::string why;
  {
    Db d;
    std::string init = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN; "
                       "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID; "
                       "PRAGMA application_id=" + std::to_string(kApplicationId) + "; COMMIT;";
    if (sqlite3_open_v2(tmp.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        !exec(d.db, init.c_str()))
      why = d.db ? sqlite3_errmsg(d.db) : "cannot create";
  }
  if (why.empty()) {
    int rc = replaceEmpty ? std::rename(tmp.c_str(), path.c_str())
                          : ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && !replaceEmpty && errno == EINVAL) {  // a file system without it
      rc = ::link(tmp.c_str(), path.c_str());
      if (rc == 0) ::unlink(tmp.c_str());
    }
    if (rc != 0) why = errno == EEXIST ? "another game created it at the same moment" : std::strerror(errno);
  }
  if (!why.empty()) {
    ::unlink(tmp.c_str());
    ::unlink((tmp + "-journal").c_str());
    return "cannot create: " + why;
  }
  syncFolder(target.parent_path());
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

class SqliteBacking : public StoreBacking {
 public:
  SqliteBacking(sqlite3* db, std::string path, dev_t dev, ino_t ino)
      : db_(db), path_(std::move(path)), dev_(dev), ino_(ino) {}
  ~SqliteBacking() override {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }

  KeyValues loadAll() override { return readValues(db_); }

  bool commit(const KeyValues& changes) override {
    if (lost_) return false;
    if (!sameFile()) {
      lost_ = true;
      error_ = "the save file " + path_ + " was deleted or replaced while the game ran; nothing more is written";
      // What the log holds goes into the file this game opened, wherever it is now, and the
      // log is emptied, so it is never replayed into whatever took the file's place.
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      return false;
    }
    if (!upsert_ && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &upsert_,
                                       nullptr) != SQLITE_OK)
      return failed();
    if (!exec(db_, "BEGIN IMMEDIATE")) return failed();
    for (auto& [key, value] : changes) {
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(upsert_, 2, value);
      int rc = sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
      if (rc != SQLITE_DONE) return rollback();
    }
    if (!exec(db_, "COMMIT")) return rollback();
    error_.clear();
    return true;
  }
  std::string lastError() const override { return error_; }
  bool lost() const override { return lost_; }

  // The hints told live in a table of their own beside kv, made on the first note.
  std::vector<std::string> loadTold() override {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM told", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        if (const auto* n = sqlite3_column_text(st, 0)) out.emplace_back(reinterpret_cast<const char*>(n));
    sqlite3_finalize(st);
    return out;
  }
  bool addTold(const std::vector<std::string>& names) override {
    if (lost_ || !sameFile()) return false;
    if (!exec(db_, "BEGIN IMMEDIATE")) return failed();
    sqlite3_stmt* st = nullptr;
    bool ok = exec(db_, "CREATE TABLE IF NOT EXISTS told(name TEXT PRIMARY KEY) WITHOUT ROWID") &&
              sqlite3_prepare_v2(db_, "INSERT OR IGNORE INTO told(name) VALUES(?)", -1, &st, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < names.size(); ++i) {
      sqlite3_bind_text(st, 1, names[i].data(), static_cast<int>(names[i].size()), SQLITE_STATIC);
      ok = sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (!ok || !exec(db_, "COMMIT")) return rollback();
    return true;
  }

  // The values beside the keys: a table of their own, made on the first write.
  KeyValues loadSide() override {
    KeyValues out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, value FROM side", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* n = sqlite3_column_text(st, 0);
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (n && sqlite3_column_type(st, 1) == SQLITE_INTEGER && v >= INT32_MIN && v <= INT32_MAX)
          out.emplace_back(reinterpret_cast<const char*>(n), static_cast<int32_t>(v));
      }
    sqlite3_finalize(st);
    return out;
  }
  bool commitSide(const KeyValues& changes) override {
    if (lost_ || !sameFile()) return false;
    if (!exec(db_, "BEGIN IMMEDIATE")) return failed();
    sqlite3_stmt* st = nullptr;
    bool ok =
        exec(
            db_,
            "CREATE TABLE IF NOT EXISTS side(name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID") &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO side(name, value) VALUES(?, ?)", -1, &st, nullptr) ==
            SQLITE_OK;
    for (size_t i = 0; ok && i < changes.size(); ++i) {
      sqlite3_bind_text(st, 1, changes[i].first.data(), static_cast<int>(changes[i].first.size()),
                        SQLITE_STATIC);
      sqlite3_bind_int64(st, 2, changes[i].second);
      ok = sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (!ok || !exec(db_, "COMMIT")) return rollback();
    return true;
  }

 private:
  // The path still names the file this game opened.
  bool sameFile() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
  }
  bool failed() {
    error_ = sqlite3_errmsg(db_);
    return false;
  }
  bool rollback() {
    failed();
    exec(db_, "ROLLBACK");
    return false;
  }

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  dev_t dev_;
  ino_t ino_;
  bool lost_ = false;
  std::string error_;
};

StoreOpenResult openChecked(const std::string& path);

// A save its owner made read-only: the game plays on its values, every commit fails (and the
// game says so) until the file can be written again; then the file, if it is still the same
// one, is opened and the commit goes into it.
class ReadOnlyBacking : public StoreBacking {
 public:
  ReadOnlyBacking(std::string path, KeyValues values) : path_(std::move(path)), values_(std::move(values)) {
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
      dev_ = st.st_dev;
      ino_ = st.st_ino;
    }
  }
  KeyValues loadAll() override { return values_; }
  bool commit(const KeyValues& changes) override {
    if (!inner_) {
      struct stat st {};
      if (::stat(path_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) {
        lost_ = true;
        error_ = "the save file " + path_ + " was deleted or replaced while the game ran; nothing more is written";
        return false;
      }
      if (::access(path_.c_str(), W_OK) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        error_ = "the save file " + path_ + " is read-only (mode " + mode + ")";
        return false;
      }
      StoreOpenResult r = openChecked(path_);
      if (!r.backing) {
        error_ = r.error;
        return false;
      }
      inner_ = std::move(r.backing);
    }
    return inner_->commit(changes);
  }
  std::string lastError() const override { return inner_ ? inner_->lastError() : error_; }
  bool lost() const override { return inner_ ? inner_->lost() : lost_; }

 private:
  std::string path_;
  KeyValues values_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  std::unique_ptr<StoreBacking> inner_;
  bool lost_ = false;
  std::string error_;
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

}  // namespace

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
  bool exists = false;
  std::string bad = inspect(path, exists);
  if (!bad.empty()) return {nullptr, fail(path, bad)};

  // SQLite keeps the log beside the file a link points to: so does everything here.
  std::string file = path;
  if (exists) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    if (!ec) file = real.string();
  }
  bool emptyFile = false;
  KeyValues values;
  if (exists) {
    // Decided from the bytes before SQLite opens anything, so a refused file and its log
    // stay exactly as they are.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) return {nullptr, fail(path, std::strerror(errno))};
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {nullptr, fail(path, "not a regular file")};
    if (lockedElsewhere(fd.fd)) return {nullptr, fail(path, "in use by another running game")};
    bool pending = nonEmpty(file + "-wal") || nonEmpty(file + "-journal");
    if (st.st_size == 0) {
      if (pending) return {nullptr, fail(path, "damaged save file (empty, with a log beside it)")};
      emptyFile = true;
    } else {
      std::vector<unsigned char> bytes;
      if (!readAll(fd.fd, bytes, bad)) return {nullptr, fail(path, bad)};
      bad = checkHeader(bytes);
      if (bad.empty()) bad = pending ? checkCopy(file, &values) : checkInMemory(std::move(bytes), &values);
      if (!bad.empty()) return {nullptr, fail(path, bad)};
    }
  }
  if (!exists || emptyFile) {
    if (nonEmpty(file + "-wal") || nonEmpty(file + "-journal"))
      return {nullptr, fail(path, "an old log (" + file + "-wal or -journal) is in the way of a new save; move it aside")};
    if (!makeFolders(fs::path(file).parent_path(), bad)) return {nullptr, fail(path, bad)};
    bad = createFresh(file, emptyFile);
    if (!bad.empty()) return {nullptr, fail(path, bad)};
  }
  ownerOnly(file);
  if (exists && !emptyFile && ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
    return {std::make_unique<ReadOnlyBacking>(file, std::move(values)), {}};
  return openChecked(file);
}

namespace {

// The real open of a file already checked (or just created).
StoreOpenResult openChecked(const std::string& path) {
  Db d;
  if (sqlite3_open_v2(path.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return {nullptr, fail(path, d.db ? sqlite3_errmsg(d.db) : "cannot open")};
  sqlite3_busy_timeout(d.db, 0);
  // One game at a time on a file; the write-ahead log keeps every commit atomic.
  if (!exec(d.db, "PRAGMA locking_mode=EXCLUSIVE") || !exec(d.db, "PRAGMA journal_mode=WAL") ||
      !exec(d.db, "PRAGMA synchronous=FULL") || !exec(d.db, "BEGIN IMMEDIATE; COMMIT;")) {
    int code = sqlite3_errcode(d.db) & 0xff;
    return {nullptr, fail(path, code == SQLITE_BUSY || code == SQLITE_LOCKED ? "in use by another running game"
                                                                             : sqlite3_errmsg(d.db))};
  }
  ownerOnly(path);  // the log SQLite has just made
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {nullptr, fail(path, std::strerror(errno))};
  return {std::make_unique<SqliteBacking>(d.release(), path, st.st_dev, st.st_ino), {}};
}

}  // namespace

std::string moveAside(const std::string& path) {
  std::error_code ec;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode)) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd >= 0 && lockedElsewhere(fd.fd))
      return "error: cannot move " + path + " aside: it is in use by another running game";
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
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
