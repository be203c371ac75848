#pragma once
// Scripted play: drives the real screens from a text file of commands.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Where a script's report goes, a piece at a time.
using ScriptSink = std::function<void(std::string_view)>;
// Reads a file a script includes, by the path the runner makes of it (relative to the including
// script's folder); none, with why, when it cannot be read.
using ScriptFiles = std::function<std::optional<std::string>(const std::string& path, std::string& why)>;

// A script played a frame at a time, for a loop that owns the frames (the browser's).
class ScriptRun {
 public:
  // Reads and checks every line, and those of the files it includes (read through `files`; none:
  // a script that includes nothing); a malformed script ends at once with status 2.
  ScriptRun(const std::string& name, std::string_view text, ScriptTarget& target, ScriptSink out,
            ScriptSink err, ScriptFiles files = {});
  ~ScriptRun();
  // Runs commands until one frame of the game has run (true) or the script has ended (false).
  bool advance();
  // The exit status once ended (as runScript's), -1 before.
  int status() const;

 private:
  class Runner;
  std::unique_ptr<Runner> runner_;
};

// Exit status: 0 all held, 1 a failed expectation or impossible command, 2 unreadable or
// malformed script, 3 the game stopped on bad screen data.
int runScript(const std::string& file, ScriptTarget& target, std::ostream& out, std::ostream& err);

}  // namespace cy
