#pragma once
// Text layout for every backend: CJK wrapping, shrinking to fit, alignment and line skip, in
// layout pixels. The backend only measures (through Fonts) and draws the runs it is given.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/look/style.hpp"

namespace cy::look {

// The backend's font: widths of one line and the height of a line box, in layout pixels.
class Fonts {
 public:
  virtual ~Fonts() = default;
  virtual int width(std::string_view text, int size, bool bold) = 0;
  virtual int height(int size) = 0;
};

// Breaks text into lines no wider than width: between CJK characters (closing punctuation
// never starts a line, opening punctuation never ends one), at spaces between Latin words and
// at "\n". A word wider than the line is broken between its characters.
std::vector<std::string> wrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure);

// A line cut where its weight changes: a bold font has no bold face of its own, and a
// thickened ellipsis runs together into a dash, so runs of ellipsis and dots stay regular.
struct Piece {
  std::string text;
  bool bold = false;
};
std::vector<Piece> pieces(std::string_view line, bool bold);

inline constexpr int kMinTextSize = 20;
inline int lineSkip(int size) { return (size * 27 + 10) / 20; }  // 1.35 lines

struct TextSetting {
  int size = 30;
  bool bold = false;
  int outline = 0;
  bool shrink = true;  // shrink down to kMinTextSize when it does not fit, then clip
};

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> widths;  // of each line, outline not counted
  int size = 0;             // the size it was laid out at (after shrinking)
  int lineSkip = 0;         // between line tops
  int height = 0;           // of all lines, outline counted
  bool fits = false;        // within the box at that size
};

// Lays text out through a backend's fonts, remembering widths and layouts so that a frame
// showing the same texts measures nothing.
class TextLayouter {
 public:
  explicit TextLayouter(Fonts& fonts) : fonts_(fonts) {}
  const TextLayout& layout(const std::string& text, const TextSetting& setting, int w, int h);
  // Width of a line as drawn (its pieces measured at their own weight).
  int width(std::string_view line, int size, bool bold);
  int height(int size);
  // The fonts changed (a web font arrived): everything is measured again.
  void forget();
  uint64_t measured() const { return measured_; }  // calls made to the fonts so far

 private:
  Fonts& fonts_;
  std::unordered_map<std::string, int> widths_;
  std::unordered_map<int, int> heights_;
  std::unordered_map<std::string, TextLayout> layouts_;
  uint64_t measured_ = 0;
};

}  // namespace cy::look
