#pragma once
// What a save file of this game is, checked on its bytes in memory before the real file is
// opened: the header, the schema (the game's tables and nothing else), SQLite's integrity check,
// the values, and the save's own check of them (the seal).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace cy::savefile {

using Bytes = std::vector<unsigned char>;

constexpr int kApplicationId = 0x43595331;  // "CYS1"
constexpr const char* kKvTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kToldTable = "CREATE TABLE told(name TEXT PRIMARY KEY) WITHOUT ROWID";
constexpr const char* kSealTable = "CREATE TABLE seal(sum INTEGER NOT NULL)";
// The values beside the keys (SaveStore::side), made with the first of them.
constexpr const char* kSideTable =
    "CREATE TABLE side(name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";

// The stamp in the header's user version (bytes 60-63): a number from 1 to kLastStamp that
// every commit of the game moves on by one, from a random start. 0: a save from before saves
// carried a stamp and a seal.
constexpr uint32_t kLastStamp = 0x7fffffff;
uint32_t nextStamp(uint32_t stamp);
uint32_t randomStamp();
// Whether `stamp` lies from `first` - 1 to `last` in the order stamps are given out.
bool stampBetween(uint32_t stamp, uint32_t first, uint32_t last);

struct Content {
  std::map<std::string, int32_t> values;
  std::set<std::string> told;
  std::map<std::string, int32_t> side;
  uint32_t stamp = 0;
  bool operator==(const Content&) const = default;
};

// The seal: a 64-bit FNV-1a of every key and value in key order, then every name told, then
// every value beside the keys (when there are any).
int64_t sealOf(const Content& c);

// "" when the first 100 bytes are a save's of this game that SQLite can read and write.
std::string checkHeader(const Bytes& b);
// The whole file from memory: "" with its content when it is a sound save of this game.
std::string checkImage(Bytes bytes, Content& out);
// Values, names told and stamp of an open save whose schema is the game's.
bool readContent(sqlite3* db, Content& out);
// The bytes of a new save holding `content` (empty by default), sealed, with the content's
// stamp, in write-ahead-log mode.
Bytes freshImage(uint32_t stamp, std::string& why);
Bytes freshImage(const Content& content, std::string& why);

// Any text as one line: SQLite's multi-line reports joined, its "*** in database main ***" dropped.
std::string oneLine(std::string text);

}  // namespace cy::savefile
