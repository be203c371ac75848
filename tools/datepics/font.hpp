#pragma once
// Glyph outlines from a TrueType font (or the first font of a collection), read with the
// standard library only, as SVG path data.
#include <cstdint>
#include <string>
#include <vector>

namespace datepics {

class Font {
 public:
  explicit Font(const std::string& path);  // throws std::runtime_error
  int unitsPerEm() const { return upem_; }
  // Horizontal advance of a code point, in font units.
  int advance(char32_t cp) const;
  // SVG path data of a code point with its origin at (x, baseline), `size` pixels per em.
  std::string path(char32_t cp, double x, double baseline, double size) const;

 private:
  struct Point {
    double x, y;
    bool on;
  };
  uint32_t glyphIndex(char32_t cp) const;
  void outline(uint32_t glyph, std::vector<std::vector<Point>>& contours, int depth) const;
  uint16_t u16(size_t at) const;
  int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
  uint32_t u32(size_t at) const;

  std::vector<unsigned char> d_;
  size_t head_ = 0, loca_ = 0, glyf_ = 0, cmap_ = 0, hmtx_ = 0;
  int upem_ = 0, locFormat_ = 0, numGlyphs_ = 0, numHMetrics_ = 0;
};

}  // namespace datepics
