#include "platform/sqlite/sqlite_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace cy {
namespace {

constexpr int kApplicationId = 0x43595331;  // "CYS1"
constexpr const char* kMagic = "SQLite format 3";

class SqliteBacking : public StoreBacking {
 public:
  explicit SqliteBacking(sqlite3* db) : db_(db) {}
  ~SqliteBacking() override {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }

  KeyValues loadAll() override {
    KeyValues out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &st, nullptr) != SQLITE_OK)
      return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out.emplace_back(k ? k : "", static_cast<int32_t>(sqlite3_column_int64(st, 1)));
    }
    sqlite3_finalize(st);
    return out;
  }

  bool commit(const KeyValues& changes) override {
    if (!upsert_ && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)",
                                       -1, &upsert_, nullptr) != SQLITE_OK)
      return failed();
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    for (auto& [key, value] : changes) {
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(upsert_, 2, value);
      int rc = sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
      if (rc != SQLITE_DONE) return rollback();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return rollback();
    error_.clear();
    return true;
  }
  std::string lastError() const override { return error_; }

 private:
  bool failed() {
    error_ = sqlite3_errmsg(db_);
    return false;
  }
  bool rollback() {
    failed();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  std::string error_;
};

std::string fail(const std::string& path, const std::string& what) {
  return "save file " + path + ": " + what;
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int pragmaInt(sqlite3* db, const char* sql, bool& ok) {
  sqlite3_stmt* st = nullptr;
  ok = false;
  int v = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    v = sqlite3_column_int(st, 0);
    ok = true;
  }
  sqlite3_finalize(st);
  return v;
}

// Checks the first bytes without letting SQLite near the file.
std::string checkHeader(const std::string& path, bool& empty) {
  empty = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat sb {};
  if (fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  char head[16] = {};
  ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  if (n == 0) {
    empty = true;
    return {};
  }
  if (n != 16 || std::memcmp(head, kMagic, 16) != 0) return "not a save file of this game";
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
  namespace fs = std::filesystem;
  std::error_code ec;
  bool exists = fs::exists(path, ec);
  bool fresh = !exists;
  if (exists) {
    bool empty = false;
    std::string bad = checkHeader(path, empty);
    if (!bad.empty()) return {nullptr, fail(path, bad)};
    fresh = empty;
  } else {
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
      fs::create_directories(parent, ec);
      if (ec) return {nullptr, fail(path, "cannot create folder: " + ec.message())};
      ::chmod(parent.c_str(), 0700);
    }
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return {nullptr, fail(path, std::strerror(errno))};
    ::close(fd);
  }

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return {nullptr, fail(path, msg)};
  }
  sqlite3_busy_timeout(db, 0);
  auto refuse = [&](const std::string& why) {
    int code = sqlite3_errcode(db) & 0xff;
    std::string reason = code == SQLITE_BUSY || code == SQLITE_LOCKED
                             ? "in use by another running game"
                             : why;
    sqlite3_close(db);
    return StoreOpenResult{nullptr, fail(path, reason)};
  };

  if (!fresh) {
    bool ok = false;
    int app = pragmaInt(db, "PRAGMA application_id", ok);
    if (!ok) return refuse(sqlite3_errmsg(db));
    if (app != kApplicationId) return refuse("not a save file of this game");
    int cols = pragmaInt(db, "SELECT count(*) FROM pragma_table_info('kv') WHERE name IN ('key','value')", ok);
    if (!ok || cols != 2) return refuse("damaged save file (table kv missing)");
    int check = pragmaInt(db, "SELECT count(*) FROM kv WHERE typeof(value) <> 'integer'", ok);
    if (!ok) return refuse(sqlite3_errmsg(db));
    if (check != 0) return refuse("damaged save file (a value is not an integer)");
  }
  if (fresh) {
    // Written in rollback mode first, so the main file has its header before any log exists.
    std::string init =
        "BEGIN; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) "
        "WITHOUT ROWID; PRAGMA application_id=" + std::to_string(kApplicationId) + "; COMMIT;";
    if (!exec(db, init.c_str())) return refuse(sqlite3_errmsg(db));
  }
  // One game at a time on a file; the write-ahead log keeps every commit atomic.
  if (!exec(db, "PRAGMA locking_mode=EXCLUSIVE") || !exec(db, "PRAGMA journal_mode=WAL") ||
      !exec(db, "PRAGMA synchronous=FULL"))
    return refuse(sqlite3_errmsg(db));
  if (!exec(db, "BEGIN IMMEDIATE; COMMIT;"))
    return refuse(sqlite3_errmsg(db));
  return {std::make_unique<SqliteBacking>(db), {}};
}

std::string moveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(path, ec)) return {};
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = path + "." + stamp + ".bak";
  for (int n = 2; fs::exists(target, ec); ++n) target = path + "." + stamp + "-" + std::to_string(n) + ".bak";
  fs::rename(path, target, ec);
  if (ec) return "error: cannot move " + path + " aside: " + ec.message();
  for (const char* side : {"-wal", "-shm"}) {
    if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
  }
  return target;
}

}  // namespace cy
