#pragma once
// Text layout as the window draws it, usable without a window (for checks on screen data).
#include <memory>
#include <string>
#include <vector>

namespace cy::sdl {

// The font file: the --font choice when given, else WenQuanYi Micro Hei ("" when none).
std::string findFontFile(const std::string& choice);

class TextFitter {
 public:
  virtual ~TextFitter() = default;
  // Null with an error when the font cannot be opened.
  static std::unique_ptr<TextFitter> open(const std::string& fontFile, std::string& error);
  // Whether text wraps into a w x h box at size px.
  virtual bool fits(const std::string& text, int size, bool bold, int w, int h) = 0;
  // The width of one line as it stands, blanks and all.
  virtual int width(const std::string& text, int size, bool bold) = 0;
  // The lines it wraps into.
  virtual std::vector<std::string> lines(const std::string& text, int size, bool bold, int w) = 0;
};

}  // namespace cy::sdl
