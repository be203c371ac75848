#pragma once
// Text layout as the window draws it, usable without a window (for checks on screen data).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cy::sdl {

// Breaks text into lines no wider than width: between CJK characters (closing punctuation
// never starts a line, opening punctuation never ends one), at spaces between Latin words and
// at "\n". A word wider than the line is broken between its characters.
std::vector<std::string> wrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure);

// The font file: the --font choice when given, else WenQuanYi Micro Hei ("" when none).
std::string findFontFile(const std::string& choice);

class TextFitter {
 public:
  virtual ~TextFitter() = default;
  // Null with an error when the font cannot be opened.
  static std::unique_ptr<TextFitter> open(const std::string& fontFile, std::string& error);
  // Whether text wraps into a w x h box at size px.
  virtual bool fits(const std::string& text, int size, bool bold, int w, int h) = 0;
  // The lines it wraps into.
  virtual std::vector<std::string> lines(const std::string& text, int size, bool bold, int w) = 0;
};

}  // namespace cy::sdl
