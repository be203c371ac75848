#include "platform/sqlite/save_check.hpp"

#include <sqlite3.h>
#include <sys/random.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/sqlite/save_log.hpp"

namespace cy::savefile {
namespace {

constexpr const char* kMagic = "SQLite format 3";

struct Db {
  sqlite3* db = nullptr;
  ~Db() { sqlite3_close(db); }
};

struct Statement {
  sqlite3_stmt* st = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Statement() { sqlite3_finalize(st); }
  std::string text(int col) const {
    const auto* t = static_cast<const char*>(sqlite3_column_blob(st, col));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
  }
};

// The first row's first column as text ("" when no row); false when the query fails.
bool firstText(sqlite3* db, const char* sql, std::string& out) {
  Statement s(db, sql);
  out.clear();
  if (!s.st) return false;
  int rc = sqlite3_step(s.st);
  if (rc == SQLITE_ROW) out = s.text(0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::string damaged(sqlite3* db) { return "damaged save file (" + oneLine(sqlite3_errmsg(db)) + ")"; }

// The game's tables, made as the game makes them, and nothing else: no view, trigger or index
// that could change what a commit writes, no other table.
std::string checkSchema(sqlite3* db, bool stamped) {
  Statement s(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name");
  if (!s.st) return damaged(db);
  bool kv = false, told = false, seal = false;
  std::string other;
  int rc;
  while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    std::string type = s.text(0), name = s.text(1), sql = s.text(2);
    const char* wanted = name == "kv"     ? kKvTable
                         : name == "told" ? kToldTable
                         : name == "seal" ? kSealTable
                         : name == "side" ? kSideTable
                                          : nullptr;
    if (type == "table" && wanted && sql == wanted && (name != "seal" || stamped)) {
      kv |= name == "kv";
      told |= name == "told";
      seal |= name == "seal";
      continue;
    }
    if (type == "table" && name == "seal" && sql == wanted)
      return "damaged save file (its header lost its stamp: bytes 60-63 are 0 beside a seal)";
    if (other.empty()) {
      if (type == "table" && wanted)
        other = "its table " + name + " is not made as the game makes it";
      else
        other =
            "it holds " + std::string(type == "index" ? "an " : "a ") + type + " \"" + oneLine(name) + "\"";
    }
  }
  if (rc != SQLITE_DONE) return damaged(db);
  if (!kv && other.empty()) return "damaged save file (table kv missing)";
  if (!other.empty())
    return "not a save file of this game: " + other + " (a save holds only the tables kv, told, seal and side)";
  if (stamped && !told) return "damaged save file (table told missing)";
  if (stamped && !seal) return "damaged save file (its seal, the check of its values, is missing)";
  return {};
}

}  // namespace

uint32_t nextStamp(uint32_t stamp) { return stamp >= kLastStamp ? 1 : stamp + 1; }

uint32_t randomStamp() {
  uint32_t r = 0;
  if (::getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) r = std::random_device{}();
  return (r & 0x3fffffff) + 1;  // far from the end, so a save never wraps in practice
}

bool stampBetween(uint32_t stamp, uint32_t first, uint32_t last) {
  const uint64_t n = kLastStamp;
  auto index = [&](uint32_t s) { return (uint64_t{s} + n - 1) % n; };  // 1..kLastStamp as 0..n-1
  uint64_t from = (index(first) + n - 1) % n;
  return (index(stamp) + n - from) % n <= (index(last) + n - from) % n;
}

int64_t sealOf(const Content& c) {
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](unsigned char b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (const auto& [key, value] : c.values) {
    for (char ch : key) add(static_cast<unsigned char>(ch));
    add(0);
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) add(static_cast<unsigned char>(v >> (8 * i)));
  }
  add(0xff);
  for (const auto& name : c.told) {
    for (char ch : name) add(static_cast<unsigned char>(ch));
    add(0);
  }
  if (!c.side.empty()) add(0xfe);
  for (const auto& [name, value] : c.side) {
    for (char ch : name) add(static_cast<unsigned char>(ch));
    add(0);
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) add(static_cast<unsigned char>(v >> (8 * i)));
  }
  return static_cast<int64_t>(h);
}

std::string checkHeader(const Bytes& b) {
  if (b.size() < 16 || std::memcmp(b.data(), kMagic, 16) != 0) return "not a save file of this game";
  if (b.size() < 100) return "damaged save file (cut short)";
  if (savelog::bigEndian32(b.data() + 68) != static_cast<uint32_t>(kApplicationId))
    return "not a save file of this game";
  // Bytes 18 and 19: the file format needed to write and to read it; this game's are 1 and 2.
  for (int at : {18, 19})
    if (b[at] != 1 && b[at] != 2)
      return std::string("in a file format this game cannot ") + (at == 18 ? "write" : "read") +
             " (header byte " + std::to_string(at) + " is " + std::to_string(b[at]) +
             ", made by a newer SQLite?)";
  if (savelog::bigEndian32(b.data() + 56) != 1)
    return "not a save file of this game (its text is not in UTF-8)";
  return {};
}

bool readContent(sqlite3* db, Content& out) {
  out = Content{};
  Statement kv(db, "SELECT key, value FROM kv");
  if (!kv.st) return false;
  int rc;
  while ((rc = sqlite3_step(kv.st)) == SQLITE_ROW)
    out.values[kv.text(0)] = static_cast<int32_t>(sqlite3_column_int64(kv.st, 1));
  if (rc != SQLITE_DONE) return false;
  Statement told(db, "SELECT name FROM told");
  if (told.st) {  // a save from before the hints has no table of them
    while ((rc = sqlite3_step(told.st)) == SQLITE_ROW) out.told.insert(told.text(0));
    if (rc != SQLITE_DONE) return false;
  }
  Statement side(db, "SELECT name, value FROM side");
  if (side.st) {  // made with the first value beside the keys
    while ((rc = sqlite3_step(side.st)) == SQLITE_ROW)
      out.side[side.text(0)] = static_cast<int32_t>(sqlite3_column_int64(side.st, 1));
    if (rc != SQLITE_DONE) return false;
  }
  std::string version;
  if (!firstText(db, "PRAGMA user_version", version)) return false;
  out.stamp = static_cast<uint32_t>(std::strtoll(version.c_str(), nullptr, 10));
  return true;
}

std::string checkImage(Bytes bytes, Content& out) {
  const bool stamped = savelog::bigEndian32(bytes.data() + 60) != 0;
  bytes[18] = bytes[19] = 1;  // read as a plain file: the copy has no log
  Db d;
  if (sqlite3_open_v2(":memory:", &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return "cannot check the file: out of memory";
  auto n = static_cast<sqlite3_int64>(bytes.size());
  auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(n)));
  if (!buf) return "cannot check the file: out of memory";
  std::memcpy(buf, bytes.data(), bytes.size());
  if (sqlite3_deserialize(d.db, "main", buf, n, n,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
    return damaged(d.db);
  // The schema first: nothing the file defines runs before it is known to be the game's.
  if (std::string bad = checkSchema(d.db, stamped); !bad.empty()) return bad;
  std::string check;
  if (!firstText(d.db, "PRAGMA integrity_check(1)", check)) return damaged(d.db);
  if (check != "ok") return "damaged save file (" + oneLine(check) + ")";
  std::string bad;
  if (!firstText(d.db,
                 "SELECT quote(key) || ' holds ' || quote(value) FROM kv WHERE typeof(key) <> 'text' "
                 "OR typeof(value) <> 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647 LIMIT 1",
                 bad))
    return damaged(d.db);
  if (!bad.empty()) return "damaged save file (key " + oneLine(bad) + ", not a 32-bit integer)";
  if (!firstText(d.db, "SELECT quote(name) FROM told WHERE typeof(name) <> 'text' LIMIT 1", bad)) {
    if (stamped) return damaged(d.db);
  } else if (!bad.empty()) {
    return "damaged save file (a hint's name " + oneLine(bad) + " is not a text)";
  }
  if (firstText(d.db,
                "SELECT quote(name) || ' holds ' || quote(value) FROM side WHERE typeof(name) <> 'text' "
                "OR typeof(value) <> 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647 LIMIT 1",
                bad) &&
      !bad.empty())
    return "damaged save file (the value beside the keys " + oneLine(bad) + " is not a 32-bit integer)";
  if (!readContent(d.db, out)) return damaged(d.db);
  if (!stamped) return {};
  Statement seal(d.db, "SELECT sum, typeof(sum) FROM seal");
  if (!seal.st) return damaged(d.db);
  int rows = 0;
  int64_t sum = 0;
  bool integer = false;
  while (sqlite3_step(seal.st) == SQLITE_ROW) {
    ++rows;
    sum = sqlite3_column_int64(seal.st, 0);
    integer = seal.text(1) == "integer";
  }
  if (rows != 1 || !integer)
    return "damaged save file (its seal, the check of its values, is not one number)";
  if (sum != sealOf(out))
    return "damaged save file (its values do not match its seal: damaged, or changed by another program)";
  return {};
}

Bytes freshImage(uint32_t stamp, std::string& why) {
  Content empty;
  empty.stamp = stamp;
  return freshImage(empty, why);
}

Bytes freshImage(const Content& content, std::string& why) {
  Db d;
  std::string init = std::string("BEGIN; ") + kKvTable + "; " + kToldTable + "; " + kSealTable +
                     "; INSERT INTO seal VALUES(" + std::to_string(sealOf(content)) +
                     "); PRAGMA application_id=" + std::to_string(kApplicationId) +
                     "; PRAGMA user_version=" + std::to_string(content.stamp) + ";";
  if (!content.side.empty()) init += std::string(" ") + kSideTable + ";";
  auto fail = [&] {
    why = d.db ? sqlite3_errmsg(d.db) : "out of memory";
    return Bytes{};
  };
  if (sqlite3_open_v2(":memory:", &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
      sqlite3_exec(d.db, init.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail();
  // The rows through bound values: names are whatever the content holds.
  auto insert = [&](const char* sql, const std::string& name, const int32_t* value) {
    Statement s(d.db, sql);
    if (!s.st) return false;
    sqlite3_bind_text(s.st, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (value) sqlite3_bind_int64(s.st, 2, *value);
    return sqlite3_step(s.st) == SQLITE_DONE;
  };
  for (const auto& [key, value] : content.values)
    if (!insert("INSERT INTO kv(key, value) VALUES(?, ?)", key, &value)) return fail();
  for (const auto& name : content.told)
    if (!insert("INSERT INTO told(name) VALUES(?)", name, nullptr)) return fail();
  for (const auto& [name, value] : content.side)
    if (!insert("INSERT INTO side(name, value) VALUES(?, ?)", name, &value)) return fail();
  if (sqlite3_exec(d.db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  sqlite3_int64 size = 0;
  unsigned char* p = sqlite3_serialize(d.db, "main", &size, 0);
  if (!p) {
    why = "out of memory";
    return {};
  }
  Bytes out(p, p + size);
  sqlite3_free(p);
  out[18] = out[19] = 2;  // opens in write-ahead-log mode, as PRAGMA journal_mode=WAL leaves it
  return out;
}

std::string oneLine(std::string text) {
  for (std::string drop : {"*** in database main ***\n", "*** in database main ***"})
    for (size_t at; (at = text.find(drop)) != std::string::npos;) text.erase(at, drop.size());
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      if (!out.empty() && out.back() != ' ') out += "; ";
    } else {
      out += c;
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == ';')) out.pop_back();
  return out;
}

}  // namespace cy::savefile
