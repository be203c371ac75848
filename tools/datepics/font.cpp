/*
 * Reads a whole TrueType file into memory and turns characters into SVG path text. The constructor
 * locates the tables and reads the few header numbers; after that the object does not change, and
 * the other methods are const. For path, glyphIndex maps the character to a glyph number, outline
 * gathers its contours in font units, and path scales them and flips the y axis. advance uses the
 * same glyph number to look up the width. The numbers in the tables are big-endian and are read
 * through u16, which throws when the file ends too early.
 */
#include "font.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace datepics {

// Puts the high byte first, so the bytes 01 02 give 258. u32 and s16 go through here and share the
// length check.
uint16_t Font::u16(size_t at) const {
  if (at + 2 > d_.size()) throw std::runtime_error("font file is cut short");
  return static_cast<uint16_t>(d_[at] << 8 | d_[at + 1]);
}

uint32_t Font::u32(size_t at) const { return uint32_t{u16(at)} << 16 | u16(at + 2); }

Font::Font(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the font " + path);
  d_.assign(std::istreambuf_iterator<char>(in), {});
  size_t font = 0;
  // A collection lists the starts of its fonts from byte 12 on. Table offsets count from the start
  // of the file in both formats, so font serves only to find the table directory.
  if (d_.size() >= 12 && u32(0) == 0x74746366) font = u32(12);  // "ttcf": the first font
  uint16_t tables = u16(font + 4);
  size_t maxp = 0, hhea = 0;
  for (uint16_t i = 0; i < tables; ++i) {
    // The directory has a 12-byte header and then 16 bytes per table: tag, checksum, offset and
    // length.
    size_t rec = font + 12 + 16u * i;
    std::string tag(d_.begin() + static_cast<long>(rec), d_.begin() + static_cast<long>(rec) + 4);
    size_t off = u32(rec + 8);
    if (tag == "head") head_ = off;
    else if (tag == "loca") loca_ = off;
    else if (tag == "glyf") glyf_ = off;
    else if (tag == "cmap") cmap_ = off;
    else if (tag == "hmtx") hmtx_ = off;
    else if (tag == "maxp") maxp = off;
    else if (tag == "hhea") hhea = off;
  }
  // Offset 0 is the file's own header, so 0 can stand for a table that was not found. A font with
  // CFF outlines has no glyf or loca and is refused here.
  if (!head_ || !loca_ || !glyf_ || !cmap_ || !hmtx_ || !maxp || !hhea)
    throw std::runtime_error(path + " has no TrueType outlines");
  upem_ = u16(head_ + 18);
  locFormat_ = s16(head_ + 50);
  numGlyphs_ = u16(maxp + 4);
  numHMetrics_ = u16(hhea + 34);
}

// Returns glyph 0, the font's glyph for missing characters, when no usable table maps the
// character.
uint32_t Font::glyphIndex(char32_t cp) const {
  uint16_t n = u16(cmap_ + 2);
  for (uint16_t i = 0; i < n; ++i) {
    uint16_t platform = u16(cmap_ + 4 + 8u * i), encoding = u16(cmap_ + 6 + 8u * i);
    // Platform 3 is Windows; encoding 1 covers characters up to U+FFFF and encoding 10 all of
    // Unicode.
    if (platform != 3 || (encoding != 1 && encoding != 10)) continue;
    size_t t = cmap_ + u32(cmap_ + 8 + 8u * i);
    if (u16(t) == 12) {
      uint32_t groups = u32(t + 12);
      for (uint32_t g = 0; g < groups; ++g) {
        size_t r = t + 16 + 12u * g;
        // Format 12 maps a run of characters to a run of glyphs: a group from 100 to 110 starting
        // at glyph 7 gives 102 glyph 9.
        if (cp >= u32(r) && cp <= u32(r + 4)) return u32(r + 8) + (cp - u32(r));
      }
    } else if (u16(t) == 4 && cp <= 0xFFFF) {
      uint16_t segs = u16(t + 6) / 2;
      // The four arrays lie one after another; the extra 2 skips a padding word after the segment
      // ends.
      size_t ends = t + 14, starts = ends + 2u * segs + 2, deltas = starts + 2u * segs,
             ranges = deltas + 2u * segs;
      for (uint16_t s = 0; s < segs; ++s) {
        // Segments are sorted by their end, so the first one that ends at or after cp is the only
        // candidate; if it starts later, cp is unmapped.
        if (cp > u16(ends + 2u * s)) continue;
        uint16_t start = u16(starts + 2u * s);
        if (cp < start) break;
        uint16_t delta = u16(deltas + 2u * s), range = u16(ranges + 2u * s);
        // The sum is meant to wrap at 65536, which is how a delta lowers a number.
        if (range == 0) return static_cast<uint16_t>(cp + delta);
        // A nonzero range is a distance in bytes counted from its own place in the array.
        uint16_t g = u16(ranges + 2u * s + range + 2u * (cp - start));
        return g == 0 ? 0 : static_cast<uint16_t>(g + delta);
      }
    }
  }
  return 0;
}

int Font::advance(char32_t cp) const {
  uint32_t g = glyphIndex(cp);
  // Glyphs beyond the last full metric share its advance, which is how fonts with equal widths
  // save space.
  uint32_t m = g < static_cast<uint32_t>(numHMetrics_) ? g : static_cast<uint32_t>(numHMetrics_ - 1);
  return u16(hmtx_ + 4u * m);
}

// Appends the contours of one glyph. A composite glyph calls this again for its parts, and the
// depth limit ends a chain of parts that refers back to itself.
void Font::outline(uint32_t glyph, std::vector<std::vector<Point>>& contours, int depth) const {
  if (depth > 8 || glyph >= static_cast<uint32_t>(numGlyphs_)) return;
  // The short format stores half the offset, hence the doubling. The next entry marks where this
  // glyph ends.
  size_t start = locFormat_ ? u32(loca_ + 4u * glyph) : size_t{u16(loca_ + 2u * glyph)} * 2;
  size_t end = locFormat_ ? u32(loca_ + 4u * glyph + 4) : size_t{u16(loca_ + 2u * glyph + 2)} * 2;
  if (end <= start) return;  // an empty glyph, e.g. the space
  size_t g = glyf_ + start;
  int16_t count = s16(g);
  if (count < 0) {  // composite: parts placed by an offset and an optional scale
    size_t p = g + 10;
    // Bit 0x20 says that another part follows; starting with it set lets the first part be read.
    for (uint16_t flags = 0x20; flags & 0x20;) {
      flags = u16(p);
      uint16_t part = u16(p + 2);
      p += 4;
      double dx, dy;
      if (flags & 1) dx = s16(p), dy = s16(p + 2), p += 4;
      else dx = static_cast<int8_t>(d_[p]), dy = static_cast<int8_t>(d_[p + 1]), p += 2;
      double sx = 1, sy = 1;
      // Scales are fixed-point with 14 fraction bits, so 8192 means 0.5.
      if (flags & 0x08) sx = sy = s16(p) / 16384.0, p += 2;
      else if (flags & 0x40) sx = s16(p) / 16384.0, sy = s16(p + 2) / 16384.0, p += 4;
      else if (flags & 0x80) sx = s16(p) / 16384.0, sy = s16(p + 6) / 16384.0, p += 8;
      std::vector<std::vector<Point>> parts;
      outline(part, parts, depth + 1);
      for (auto& c : parts) {
        for (auto& pt : c) pt = {pt.x * sx + dx, pt.y * sy + dy, pt.on};
        contours.push_back(std::move(c));
      }
    }
    return;
  }
  std::vector<uint16_t> ends(static_cast<size_t>(count));
  for (int16_t i = 0; i < count; ++i) ends[static_cast<size_t>(i)] = u16(g + 10 + 2u * i);
  // The end of a contour is the index of its last point, so the last end plus one is the number of
  // points.
  size_t points = count ? ends.back() + 1u : 0;
  size_t p = g + 10 + 2u * count;
  p += 2 + u16(p);  // skip the instructions
  std::vector<uint8_t> flags;
  while (flags.size() < points) {
    uint8_t f = d_.at(p++);
    flags.push_back(f);
    // Bit 8 says that the next byte tells how many more times this flag applies.
    if (f & 8)
      for (int r = d_.at(p++); r > 0; --r) flags.push_back(f);
  }
  std::vector<Point> pts(points);
  int v = 0;
  for (size_t i = 0; i < points; ++i) {  // x: short (sign in bit 4) or long (bit 4: same)
    uint8_t f = flags[i];
    // Coordinates are stored as differences, so v keeps running from point to point. A short one
    // is a single byte without a sign.
    if (f & 2) v += (f & 16) ? d_.at(p) : -d_.at(p), p += 1;
    else if (!(f & 16)) v += s16(p), p += 2;
    pts[i].x = v;
    pts[i].on = f & 1;
  }
  v = 0;
  for (size_t i = 0; i < points; ++i) {
    uint8_t f = flags[i];
    if (f & 4) v += (f & 32) ? d_.at(p) : -d_.at(p), p += 1;
    else if (!(f & 32)) v += s16(p), p += 2;
    pts[i].y = v;
  }
  size_t first = 0;
  for (uint16_t e : ends) {
    contours.emplace_back(pts.begin() + static_cast<long>(first), pts.begin() + e + 1);
    first = e + 1u;
  }
}

// Font units grow upward and SVG units downward, so y is subtracted from the baseline. With 1000
// units per em and size 26, a point 500 units up lands 13 above the baseline.
std::string Font::path(char32_t cp, double x, double baseline, double size) const {
  std::vector<std::vector<Point>> contours;
  outline(glyphIndex(cp), contours, 0);
  const double k = size / upem_;
  std::string out;
  char buf[64];
  auto put = [&](char cmd, const Point& a) {
    std::snprintf(buf, sizeof buf, "%c%.1f %.1f", cmd, x + a.x * k, baseline - a.y * k);
    out += buf;
  };
  auto mid = [](const Point& a, const Point& b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2, true}; };
  for (const auto& c : contours) {
    if (c.size() < 2) continue;
    // Start on a point that lies on the curve, or between two control points.
    size_t s = 0;
    while (s < c.size() && !c[s].on) ++s;
    // If no point lies on the curve, the midpoint of the first two control points does, by the
    // TrueType rule for neighbouring control points.
    Point begin = s < c.size() ? c[s] : mid(c[0], c[1]);
    if (s == c.size()) s = 0;
    put('M', begin);
    const Point* ctrl = nullptr;
    for (size_t n = 1; n <= c.size(); ++n) {
      const Point& q = n == c.size() && c[s].on ? begin : c[(s + n) % c.size()];
      if (q.on) {
        if (ctrl) {
          put('Q', *ctrl);
          put(' ', q);
        } else {
          put('L', q);
        }
        ctrl = nullptr;
      } else {
        if (ctrl) {
          // Two control points in a row imply a curve point halfway between them, which ends one
          // curve and begins the next.
          Point m = mid(*ctrl, q);
          put('Q', *ctrl);
          put(' ', m);
        }
        ctrl = &q;
      }
    }
    // Reached when the contour has no point on the curve: the last control point still has to lead
    // back to the start.
    if (ctrl) {
      put('Q', *ctrl);
      put(' ', begin);
    }
    out += 'Z';
  }
  return out;
}

}  // namespace datepics
