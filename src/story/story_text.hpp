#pragma once
// Story texts: lines split at every line feed, and lines cut into characters for typing.
#include <string>
#include <string_view>
#include <vector>

namespace cy {

// Every "\n" splits, so a text ending in a line feed has an empty last line.
std::vector<std::string> splitLines(std::string_view text);
// One entry per UTF-8 character, so typing never shows half a character.
std::vector<std::string> splitChars(std::string_view line);

}  // namespace cy
