#include "platform/sqlite/save_log.hpp"

#include <algorithm>
#include <cstring>

namespace cy::savelog {
namespace {

constexpr uint32_t kMagic = 0x377f0682;  // the low bit says the checksums are big-endian words
constexpr uint32_t kVersion = 3007000;
constexpr size_t kHeader = 32, kFrameHeader = 24;

uint32_t littleEndian32(const unsigned char* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}

// SQLite's running checksum of the log, over whole pairs of 32-bit words.
void checksum(bool bigEndianWords, const unsigned char* p, size_t n, uint32_t& s1, uint32_t& s2) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t a = bigEndianWords ? bigEndian32(p + i) : littleEndian32(p + i);
    uint32_t b = bigEndianWords ? bigEndian32(p + i + 4) : littleEndian32(p + i + 4);
    s1 += a + s2;
    s2 += b + s1;
  }
}

}  // namespace

uint32_t bigEndian32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

Log read(const Bytes& b) {
  Log out;
  if (b.size() < kHeader) return out;
  uint32_t magic = bigEndian32(b.data());
  uint32_t pageSize = bigEndian32(b.data() + 8);
  if ((magic & ~1u) != kMagic || bigEndian32(b.data() + 4) != kVersion || pageSize < 512 ||
      pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
    return out;
  const bool bigEndianWords = magic & 1;
  uint32_t s1 = 0, s2 = 0;
  checksum(bigEndianWords, b.data(), 24, s1, s2);
  if (s1 != bigEndian32(b.data() + 24) || s2 != bigEndian32(b.data() + 28)) return out;
  out.readable = true;
  out.pageSize = pageSize;
  const unsigned char* salt = b.data() + 16;
  Commit open;
  for (size_t at = kHeader; at + kFrameHeader + pageSize <= b.size(); at += kFrameHeader + pageSize) {
    const unsigned char* f = b.data() + at;
    uint32_t page = bigEndian32(f), pages = bigEndian32(f + 4);
    if (page == 0 || std::memcmp(f + 8, salt, 8) != 0) break;
    checksum(bigEndianWords, f, 8, s1, s2);
    checksum(bigEndianWords, f + kFrameHeader, pageSize, s1, s2);
    if (s1 != bigEndian32(f + 16) || s2 != bigEndian32(f + 20)) break;
    open.frames.emplace_back(page, at + kFrameHeader);
    if (page == 1) open.stamp = bigEndian32(f + kFrameHeader + 60);
    if (pages != 0) {
      open.pages = pages;
      out.commits.push_back(std::move(open));
      open = Commit{};
    }
  }
  return out;
}

std::optional<Bytes> replay(Bytes file, const Bytes& log, const Log& parsed, size_t limit) {
  const size_t size = parsed.pageSize;
  for (const Commit& c : parsed.commits) {
    if (size_t{c.pages} * size > limit) return std::nullopt;
    for (auto [page, offset] : c.frames) {
      size_t to = size_t{page - 1} * size;
      if (to + size > limit) return std::nullopt;
      if (file.size() < to + size) file.resize(to + size);
      std::copy_n(log.begin() + static_cast<std::ptrdiff_t>(offset), size,
                  file.begin() + static_cast<std::ptrdiff_t>(to));
    }
    file.resize(size_t{c.pages} * size);
  }
  return file;
}

}  // namespace cy::savelog
