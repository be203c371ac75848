#pragma once
// Scripted play: drives the real screens from a text file of commands.
#include <iosfwd>
#include <string>

#include "platform/display.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"

namespace cy {

struct ScriptTarget {
  ScreenHost& host;
  SaveStore& store;
  SeededRandom& random;
  RecordingAudio& music;  // the title controller's player
  MemoryLog& log;
  Display* display = nullptr;  // null when headless: no rendering, no shots
};

// Exit status: 0 all held, 1 a failed expectation or impossible command, 2 unreadable or
// malformed script, 3 the game stopped on bad screen data.
int runScript(const std::string& file, ScriptTarget& target, std::ostream& out, std::ostream& err);

}  // namespace cy
