#pragma once
// The write-ahead log beside a save, read from its bytes as SQLite reads it when it opens the
// file: which commits it would replay, and the file as it would be after them. No SQLite here,
// so a log can be judged before SQLite is let near it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cy::savelog {

using Bytes = std::vector<unsigned char>;

struct Commit {
  std::vector<std::pair<uint32_t, size_t>> frames;  // page number, offset of the page in the log
  uint32_t pages = 0;                               // the file's size in pages after the commit
  std::optional<uint32_t> stamp;                    // bytes 60-63 of page 1, when it wrote page 1
};

struct Log {
  bool readable = false;  // a header SQLite takes: magic, version, page size, checksum
  uint32_t pageSize = 0;
  std::vector<Commit> commits;  // every whole commit SQLite would replay, in order
};

// Frames count until the first whose salt or running checksum is wrong; the commits are those
// that end before it, as in SQLite's recovery of a log.
Log read(const Bytes& log);

// The file's bytes with every commit replayed (the log's page size must be the file's); nothing
// when the file would grow past `limit` bytes on the way.
std::optional<Bytes> replay(Bytes file, const Bytes& log, const Log& parsed, size_t limit);

uint32_t bigEndian32(const unsigned char* p);

}  // namespace cy::savelog
