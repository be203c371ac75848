// datepics FONT OUTDIR: writes OUTDIR/N.svg, the date picture of turn N, for N = 0..96.
// The text is drawn as glyph outlines, since the game's SVG renderer draws no <text>.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "state/calendar.hpp"
#include "font.hpp"

namespace {

// Decodes UTF-8 text into code points.
std::u32string codePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out += cp;
    i += static_cast<size_t>(len);
  }
  return out;
}

double width(const datepics::Font& f, const std::u32string& text, double size) {
  double w = 0;
  for (char32_t c : text) w += f.advance(c) * size / f.unitsPerEm();
  return w;
}

// One line of text as a filled path; x is the left edge, or the centre when `centred`.
// A line wider than maxWidth is drawn smaller to fit.
std::string textPath(const datepics::Font& f, const std::string& utf8, double x, double baseline,
                     double size, const char* fill, bool centred = false, double maxWidth = 136) {
  std::u32string text = codePoints(utf8);
  if (double w = width(f, text, size); w > maxWidth) size *= maxWidth / w;
  if (centred) x -= width(f, text, size) / 2;
  std::string d;
  for (char32_t c : text) {
    d += f.path(c, x, baseline, size);
    x += f.advance(c) * size / f.unitsPerEm();
  }
  return "<path fill=\"" + std::string(fill) + "\" d=\"" + d + "\"/>\n";
}

const char* kYears[] = {"大一", "大二", "大三", "大四"};

// A paper card with the year on a badge (coral in term, teal in a break), the term or break
// above, the month and the week below.
std::string picture(const datepics::Font& f, int turn) {
  cy::Date d = cy::dateOf(turn);
  bool onBreak = d.term == "寒假" || d.term == "开学前";
  const char* badge = onBreak ? "#4FB3BF" : "#FF8A5B";
  const char* badgeShade = onBreak ? "#2E8C99" : "#E0643A";
  std::string s =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"252\" height=\"88\" viewBox=\"0 0 252 88\">\n"
      "<rect x=\"4\" y=\"7\" width=\"244\" height=\"78\" rx=\"18\" fill=\"#2E2A3B\" fill-opacity=\"0.25\"/>\n"
      "<rect x=\"2\" y=\"2\" width=\"244\" height=\"78\" rx=\"18\" fill=\"#FFF8EC\" stroke=\"#2E2A3B\" "
      "stroke-width=\"4\"/>\n";
  s += "<rect x=\"12\" y=\"15\" width=\"76\" height=\"56\" rx=\"14\" fill=\"" + std::string(badgeShade) + "\"/>\n";
  s += "<rect x=\"12\" y=\"11\" width=\"76\" height=\"56\" rx=\"14\" fill=\"" + std::string(badge) +
       "\" stroke=\"#2E2A3B\" stroke-width=\"3\"/>\n";
  s += textPath(f, kYears[d.year - 1], 50, 50, 28, "#FFF8EC", true);
  s += "<circle cx=\"236\" cy=\"18\" r=\"5\" fill=\"#FFD166\" stroke=\"#2E2A3B\" stroke-width=\"2\"/>\n";
  s += textPath(f, d.term, 100, 36, 24, onBreak ? "#2E8C99" : "#E0643A");
  s += textPath(f, std::to_string(d.month) + "月 · 第" + std::to_string(d.week) + "周", 100, 68, 26,
                "#2E2A3B");
  s += "</svg>\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: datepics FONT OUTDIR\n");
    return 2;
  }
  try {
    datepics::Font font(argv[1]);
    std::filesystem::create_directories(argv[2]);
    for (int turn = 0; turn <= 96; ++turn) {
      std::string file = std::string(argv[2]) + "/" + std::to_string(turn) + ".svg";
      std::ofstream out(file, std::ios::binary);
      out << picture(font, turn);
      if (!out) throw std::runtime_error("cannot write " + file);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datepics: %s\n", e.what());
    return 1;
  }
}
