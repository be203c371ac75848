/*
 * Cuts story texts at line feeds, and lines into UTF-8 characters by looking at the byte patterns.
 */
#include "story/story_text.hpp"

namespace cy {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
    lines.emplace_back(text.substr(start, nl - start));
  // The rest after the last line feed is added even when empty, so the result has at least one
  // line and element 0 exists.
  lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> splitChars(std::string_view line) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < line.size();) {
    size_t len = 1;
    // Continuation bytes belong to the character before them.
    while (i + len < line.size() && (static_cast<unsigned char>(line[i + len]) & 0xC0) == 0x80) ++len;
    chars.emplace_back(line.substr(i, len));
    i += len;
  }
  return chars;
}

}  // namespace cy
