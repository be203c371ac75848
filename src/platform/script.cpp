#include "platform/script.hpp"

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/data_files.hpp"
#include "platform/describe.hpp"
#include "platform/text.hpp"

namespace cy {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr size_t kLargestScript = size_t{16} << 20;  // a whole game written out is about 300 KB
constexpr size_t kDeepestInclude = 8;                // files a script's includes may nest

// A word of a line; a quoted one may be empty or hold blanks.
struct Word {
  std::string text;
  // check() uses this to demand quotes around texts and to refuse them around numbers: "5" in
  // quotes is no integer.
  bool quoted = false;
};
using Words = std::vector<Word>;

struct Line {
  int number = 0;
  Words words;
  size_t file = 0;  // the file it stands in: the script, or one it includes
};

// Splits a line into words; double quotes hold blanks, with \" \\ and \n inside them. Control
// characters other than a tab are refused: they cannot be seen in the file.
bool splitLine(const std::string& raw, Words& out, std::string& error) {
  // A carriage return counts as blank, so files with CRLF line ends split the same way.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  for (size_t i = 0; i < raw.size(); ++i) {
    // Unsigned, because where char is signed the bytes of UTF-8 text above 0x7F would be negative
    // and pass for control characters.
    auto b = static_cast<unsigned char>(raw[i]);
    bool lastCr = b == '\r' && i + 1 == raw.size();
    if ((b < 0x20 && b != '\t' && !lastCr) || b == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", b);
      error = std::string("control character ") + hex + " at byte " + std::to_string(i + 1) +
              " of the line (a line feed in a text is written \\n)";
      return false;
    }
  }
  size_t i = 0;
  while (i < raw.size()) {
    char c = raw[i];
    if (blank(c)) {
      ++i;
      continue;
    }
    // A comment can start only where a word could start.
    if (c == '#') break;
    Word word;
    if (c == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < raw.size()) {
        char d = raw[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < raw.size()) {
          // Apart from \n, an escaped character stands for itself, so \t gives a plain t.
          char e = raw[i++];
          word.text += e == 'n' ? '\n' : e;
        } else {
          word.text += d;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      // The closing quote ends the word even with no blank after it: "a"b gives two words, a
      // (quoted) and b.
      out.push_back(std::move(word));
      continue;
    }
    while (i < raw.size() && !blank(raw[i])) word.text += raw[i++];
    // Inside an unquoted word a quote or a # is an ordinary character: a#b is one word.
    out.push_back(std::move(word));
  }
  return true;
}

}  // namespace

class ScriptRun::Runner {
 public:
  Runner(const std::string& name, ScriptTarget& t, ScriptSink out, ScriptSink err, ScriptFiles files)
      : files_{name}, t_(t), out_(std::move(out)), err_(std::move(err)), read_(std::move(files)) {}

  bool load(std::string_view text) {
    std::vector<size_t> chain{0};
    bytesRead_ = text.size();
    if (!loadFile(text, chain)) return false;
    // Check every line before running any, so a malformed script runs nothing.
    for (auto& l : lines_)
      if (std::string why = check(l.words); !why.empty()) return finish(malformed(l.file, l.number, why));
    return true;
  }

  bool advance() {
    while (status_ < 0) {
      if (!steps_.empty()) {
        if (int rc = runStep(); rc >= 0) return finish(rc);
        return true;
      }
      if (stopped_ || next_ == lines_.size()) return finish(end());
      const Line& l = lines_[next_];
      line_ = l.number;
      file_ = l.file;
      if (drives(l.words) && !started_) {
        // The application starts: the title opens, then one frame runs.
        started_ = true;
        t_.host.start();
        if (int rc = afterStep(); rc >= 0) return finish(rc);
        queue({}, 1);
        continue;
      }
      ++next_;
      if (int rc = exec(l.words); rc >= 0) return finish(rc);
      if (!t_.random.error().empty()) return finish(fail(t_.random.error()));
    }
    return false;
  }

  int status() const { return status_; }

 private:
  // The folder includes stay in: the one that holds the script's own folder.
  std::filesystem::path scriptsFolder() const {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(files_[0], ec);
    if (ec) p = files_[0];
    return p.lexically_normal().parent_path().parent_path();
  }

  bool inScriptsFolder(const std::string& path) const {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) p = path;
    const std::filesystem::path rel = p.lexically_normal().lexically_relative(scriptsFolder());
    return !rel.empty() && *rel.begin() != "..";
  }

  // The lines of the file chain.back(), with the lines of the files it includes in their place:
  // `include FILE` names a file beside the including one (or a path from its folder).
  bool loadFile(std::string_view text, std::vector<size_t>& chain) {
    const size_t file = chain.back();
    // Lines end at '\n'; a last line without one counts too.
    for (size_t pos = 0, n = 1; pos < text.size(); ++n) {
      size_t end = std::min(text.find('\n', pos), text.size());
      std::string raw(text.substr(pos, end - pos));
      pos = end + 1;
      Line l{static_cast<int>(n), {}, file};
      std::string error;
      if (!splitLine(raw, l.words, error)) return finish(malformed(file, static_cast<int>(n), error));
      if (l.words.empty()) continue;
      if (l.words[0].text != "include") {
        lines_.push_back(std::move(l));
        continue;
      }
      if (l.words.size() != 2) return finish(malformed(file, l.number, "usage: include FILE"));
      const std::string& named = l.words[1].text;
      const std::string path =
          (std::filesystem::path(files_[file]).parent_path() / named).lexically_normal().generic_string();
      std::string round;
      for (size_t f : chain) round += files_[f] + " -> ";
      for (size_t f : chain)
        if (files_[f] == path)
          return finish(
              malformed(file, l.number, "include " + named + ": the includes go round: " + round + path));
      if (chain.size() > kDeepestInclude)
        return finish(malformed(file, l.number,
                                "include " + named + ": includes nest deeper than " +
                                    std::to_string(kDeepestInclude) + " files: " + round + path));
      if (!inScriptsFolder(path))
        return finish(malformed(file, l.number,
                                "include " + named + ": " + path + " lies outside the scripts' folder " +
                                    scriptsFolder().generic_string()));
      std::string why;
      std::optional<std::string> included = read_ ? read_(path, why) : std::nullopt;
      if (!read_) why = "no files can be read here";
      if (!included)
        return finish(malformed(file, l.number, "include " + named + ": cannot read " + path + ": " + why));
      // A file included many times over, at every depth, could make a script of any size.
      bytesRead_ += included->size();
      if (bytesRead_ > kLargestScript)
        return finish(malformed(file, l.number,
                                "include " + named + ": the script with its includes is larger than 16 MiB"));
      files_.push_back(path);
      chain.push_back(files_.size() - 1);
      if (!loadFile(*included, chain)) return false;
      chain.pop_back();
    }
    return true;
  }

  // A frame a command still has to run, `repeat` times over.
  struct Step {
    bool down = false, up = false;
    std::string over;  // the element under the pointer, looked up when the frame runs
    long repeat = 0;
  };

  // Returns -1: the frames run from the next call of advance() on.
  int queue(Step s, long repeat) {
    s.repeat = repeat;
    // A count of 0 must not enter the queue: runStep() decrements before it compares with 0, so
    // the count would go to -1 and the step would not be removed. "frame 0" therefore runs
    // nothing.
    if (repeat > 0) steps_.push_back(std::move(s));
    return -1;
  }

  // Runs one frame of the front step and returns the result of afterStep(), -1 to carry on.
  int runStep() {
    Step& s = steps_.front();
    // Built before pop_front(), which destroys the step that s refers to. The element is found by
    // name each time because an earlier frame may have changed the screen.
    PointerInput in{s.down, s.up, s.over.empty() ? nullptr : element(s.over)};
    if (--s.repeat == 0) steps_.pop_front();
    t_.host.runFrame(in, kFrame);
    if (t_.display) t_.display->present(t_.host);
    int rc = afterStep();
    // Once the game asks to quit, the remaining repeats are dropped: "frame 100" that quits in its
    // third frame runs three.
    if (stopped_) steps_.clear();
    return rc;
  }

  // Returns false so that load() and advance() can store the status and leave in one statement.
  bool finish(int rc) {
    status_ = rc;
    return false;
  }

  // Values still queued mean the game drew fewer than the script planned for, which counts as a
  // failure unless the run was stopped. The message names the last line that ran.
  int end() {
    if (t_.random.queued() > 0 && !stopped_)
      return fail(std::to_string(t_.random.queued()) + " queued random values were never drawn");
    out_("ok: " + std::to_string(expectations_) + " expectations\n");
    return 0;
  }

  int malformed(size_t file, int line, const std::string& why) {
    err_(files_[file] + ":" + std::to_string(line) + ": " + why + "\n");
    return 2;
  }
  int fail(const std::string& why) {
    err_(files_[file_] + ":" + std::to_string(line_) + ": " + why + "\n");
    return 1;
  }

  // exec() and expect() dereference parseInt32() without a test because check() has passed the
  // same words through here or an equal check.
  static bool isInt(const Word& w) { return !w.quoted && parseInt32(w.text).has_value(); }
  // Seconds to wait, as a count of frames; none when not a number or more frames than `frame` takes.
  static std::optional<int32_t> waitFrames(const Word& w) {
    if (w.quoted || w.text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(w.text.c_str(), &end);
    // strtod() also reads "inf" and "nan", hence the finite test; a rest such as the s in "2s" is
    // refused by the end pointer.
    if (!end || *end != 0 || !std::isfinite(v) || v < 0) return std::nullopt;
    // Rounds up to whole frames, less a small margin so that floating-point noise does not add
    // one. 0.1 s is 6 frames; 0.11 s is 6.6 and becomes 7.
    double frames = std::ceil(v / kFrame - 1e-6);
    if (frames > INT32_MAX) return std::nullopt;
    return frames < 0 ? 0 : static_cast<int32_t>(frames);
  }

  // "" when the line is well formed, else the reason.
  std::string check(const Words& w) {
    const std::string& c = w[0].text;
    size_t n = w.size();
    auto want = [&](size_t count, const char* usage) -> std::string {
      return n == count ? "" : std::string("usage: ") + usage;
    };
    if (c == "set") {
      if (n != 3 || w[1].quoted || !isInt(w[2])) return "usage: set KEY VALUE (a 32-bit integer)";
      return "";
    }
    if (c == "seed") {
      if (n != 2 || w[1].quoted || !parseUint64(w[1].text))
        return "usage: seed N (a whole number from 0 to 18446744073709551615)";
      return "";
    }
    if (c == "rand") {
      if (n < 2) return "usage: rand V1 V2 ...";
      for (size_t i = 1; i < n; ++i)
        if (!isInt(w[i])) return "rand: \"" + w[i].text + "\" is not an integer";
      return "";
    }
    if (c == "today") {
      if (n != 2 || !isInt(w[1]) || !validDay(*parseInt32(w[1].text)))
        return "usage: today YYYYMMDD (a day of the calendar, e.g. 20250901)";
      return "";
    }
    if (c == "side") {
      if (n != 3 || w[1].quoted || !isInt(w[2])) return "usage: side NAME VALUE (a 32-bit integer)";
      return "";
    }
    if (c == "open") return n == 2 && isInt(w[1]) ? "" : "usage: open N";
    if (c == "frame") {
      if (n == 1) return "";
      return n == 2 && isInt(w[1]) && *parseInt32(w[1].text) >= 0 ? "" : "usage: frame [K]";
    }
    if (c == "wait") return n == 2 && waitFrames(w[1]) ? "" : "usage: wait SECONDS (from 0 to 35791394)";
    if (c == "down" || c == "up" || c == "press" || c == "snapshot" || c == "dump" || c == "quit" ||
        c == "describe")
      return want(1, c.c_str());
    if (c == "click") return want(2, "click NAME");
    if (c == "type") return n == 3 && w[2].quoted ? "" : "usage: type NAME \"TEXT\"";
    if (c == "shot") {
      if (n != 2) return "usage: shot FILE.png";
      if (!t_.display) return "shot needs a window: not with --headless";
      return "";
    }
    if (c == "expect") {
      if (n < 2) return "usage: expect WHAT ...";
      const std::string& k = w[1].text;
      if (k == "screen") return n == 3 && isInt(w[2]) ? "" : "usage: expect screen N";
      if (k == "visible" || k == "hidden") return n == 3 ? "" : "usage: expect visible|hidden NAME";
      if (k == "text") return n == 4 && w[3].quoted ? "" : "usage: expect text NAME \"TEXT\"";
      if (k == "key") return n == 4 && isInt(w[3]) ? "" : "usage: expect key KEY VALUE";
      if (k == "nokey") return n == 3 ? "" : "usage: expect nokey KEY";
      if (k == "keycount") return n == 3 && isInt(w[2]) ? "" : "usage: expect keycount N";
      if (k == "side") return n == 4 && isInt(w[3]) ? "" : "usage: expect side NAME VALUE";
      if (k == "noside") return n == 3 ? "" : "usage: expect noside NAME";
      if (k == "unchanged") return n == 2 ? "" : "usage: expect unchanged";
      if (k == "music") {
        if (n == 3 && (w[2].text == "stopped" || isInt(w[2]))) return "";
        return "usage: expect music K | expect music stopped";
      }
      if (k == "music-starts") return n == 3 && isInt(w[2]) ? "" : "usage: expect music-starts N";
      if (k == "log") return n == 3 && w[2].quoted ? "" : "usage: expect log \"TEXT\"";
      return "unknown expectation \"" + k + "\"";
    }
    return "unknown command \"" + c + "\"";
  }

  bool drives(const Words& w) const {
    const std::string& c = w[0].text;
    if (c == "set" || c == "seed" || c == "rand" || c == "snapshot" || c == "today" || c == "side")
      return false;
    if (c == "expect" && (w[1].text == "key" || w[1].text == "nokey" || w[1].text == "keycount" ||
                          w[1].text == "side" || w[1].text == "noside"))
      return false;
    return true;
  }

  int afterStep() {
    if (!t_.host.fatal().empty()) {
      err_(files_[file_] + ":" + std::to_string(line_) + ": the game stopped: " + t_.host.fatal() + "\n");
      return 3;
    }
    if (!t_.random.error().empty()) return fail(t_.random.error());
    if (t_.host.quitRequested()) stopped_ = true;
    return -1;
  }

  // Searches the screen that is open at this moment; null when the host has no Ui.
  Element* element(const std::string& name) {
    Ui* ui = t_.host.ui();
    return ui ? ui->find(name) : nullptr;
  }

  int exec(const Words& w) {
    const std::string& c = w[0].text;
    if (c == "set") {
      t_.store.write(w[1].text, *parseInt32(w[2].text));
      t_.store.commit();
      return -1;
    }
    if (c == "seed") {
      t_.random.seed(*parseUint64(w[1].text));
      return -1;
    }
    if (c == "today") {
      t_.host.setToday(*parseInt32(w[1].text));
      return -1;
    }
    if (c == "side") {
      t_.store.setSide(w[1].text, *parseInt32(w[2].text));
      t_.store.commit();
      return -1;
    }
    if (c == "rand") {
      for (size_t i = 1; i < w.size(); ++i) t_.random.queue(*parseInt32(w[i].text));
      return -1;
    }
    if (c == "open") {
      const int32_t n = *parseInt32(w[1].text);
      if (!t_.host.catalog().find(n))
        return fail("open " + w[1].text + ": there is no screen " + std::to_string(n));
      t_.host.openNow(n);
      if (int rc = afterStep(); rc >= 0) return rc;
      return queue({}, 1);
    }
    if (c == "frame") return queue({}, w.size() > 1 ? *parseInt32(w[1].text) : 1);
    if (c == "wait") return queue({}, *waitFrames(w[1]));
    if (c == "down") return queue({true, false, ""}, 1);
    if (c == "up") return queue({false, true, ""}, 1);
    if (c == "press") {
      queue({true, false, ""}, 1);
      return queue({false, true, ""}, 1);
    }
    if (c == "click") {
      const std::string name = w[1].text;
      if (std::string why = unusable(c, name, Kind::Button, "a button", "button"); !why.empty())
        return fail(why);
      queue({true, false, name}, 1);
      return queue({false, true, name}, 1);
    }
    if (c == "type") {
      const std::string name = w[1].text;
      if (std::string why = unusable(c, name, Kind::Input, "an input field", "field"); !why.empty())
        return fail(why);
      Element* e = element(name);
      e->clearInput();
      const std::string text = w[2].text;
      for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xF0)
          len = 4;
        else if (b >= 0xE0)
          len = 3;
        else if (b >= 0xC0)
          len = 2;
        e->typeChar(std::string_view(text).substr(i, len));
        i += len;
      }
      e->endEdit();
      return afterStep();
    }
    if (c == "snapshot") {
      snapshot_ = t_.store.snapshot();
      return -1;
    }
    if (c == "dump") {
      for (auto& [k, v] : t_.store.snapshot()) out_(k + "=" + std::to_string(v) + "\n");
      return -1;
    }
    if (c == "describe") {
      if (Ui* ui = t_.host.ui())
        for (const Described& d : describeScreen(*ui, &t_.host.notice().ui())) out_(describeLine(d) + "\n");
      return -1;
    }
    if (c == "shot") {
      std::string error;
      t_.display->present(t_.host);
      if (!t_.display->savePng(w[1].text, error)) return fail("shot: " + error);
      return -1;
    }
    if (c == "quit") {
      stopped_ = true;
      return -1;
    }
    ++expectations_;
    return expect(w);
  }

  std::string num() const { return std::to_string(t_.host.screenNumber()); }

  // Why a command cannot act on the element: none on the screen, of another kind, hidden; "" when it can.
  std::string unusable(const std::string& command, const std::string& name, Kind kind, const char* aKind,
                       const char* theKind) {
    const Element* e = element(name);
    if (!e) return command + " " + name + ": no such element on screen " + num();
    if (e->kind() != kind) return command + " " + name + ": not " + aKind;
    if (!e->visible()) return command + " " + name + ": the " + theKind + " is hidden";
    return {};
  }

  int expect(const Words& w) {
    const std::string& k = w[1].text;
    if (k == "screen") {
      int32_t n = *parseInt32(w[2].text);
      if (t_.host.screenNumber() != n)
        return fail("expected screen " + std::to_string(n) + ", found " + num());
      return -1;
    }
    if (k == "visible" || k == "hidden") {
      const std::string name = w[2].text;
      Element* e = element(name);
      if (!e) return fail("expected " + k + " " + name + ": no such element on screen " + num());
      if (e->visible() != (k == "visible"))
        return fail("expected " + name + " " + k + ", found it " + (e->visible() ? "visible" : "hidden"));
      return -1;
    }
    if (k == "text") {
      const std::string name = w[2].text;
      Element* e = element(name);
      if (!e) return fail("expected text of " + name + ": no such element on screen " + num());
      if (e->text() != w[3].text)
        return fail("expected text of " + name + " \"" + w[3].text + "\", found \"" + e->text() + "\"");
      return -1;
    }
    if (k == "key") {
      const std::string key = w[2].text;
      int32_t v = *parseInt32(w[3].text);
      if (!t_.store.hasKey(key))
        return fail("expected key " + key + " = " + std::to_string(v) + ", found no key");
      if (t_.store.read(key) != v)
        return fail("expected key " + key + " = " + std::to_string(v) + ", found " +
                    std::to_string(t_.store.read(key)));
      return -1;
    }
    if (k == "nokey") {
      const std::string key = w[2].text;
      if (t_.store.hasKey(key))
        return fail("expected no key " + key + ", found " + std::to_string(t_.store.read(key)));
      return -1;
    }
    if (k == "keycount") {
      int32_t n = *parseInt32(w[2].text);
      if (static_cast<int64_t>(t_.store.size()) != n)
        return fail("expected " + std::to_string(n) + " keys, found " + std::to_string(t_.store.size()));
      return -1;
    }
    if (k == "side" || k == "noside") {
      const std::string name = w[2].text;
      const bool has = t_.store.hasSide(name);
      const std::string found = has ? std::to_string(t_.store.side(name)) : std::string("none");
      if (k == "noside") return has ? fail("expected no side value " + name + ", found " + found) : -1;
      const int32_t v = *parseInt32(w[3].text);
      if (!has || t_.store.side(name) != v)
        return fail("expected side value " + name + " = " + std::to_string(v) + ", found " + found);
      return -1;
    }
    if (k == "unchanged") {
      if (!snapshot_) return fail("expect unchanged: no snapshot was taken");
      auto now = t_.store.snapshot();
      if (now == *snapshot_) return -1;
      std::string diff;
      for (auto& [key, v] : now) {
        auto it = snapshot_->find(key);
        if (it == snapshot_->end())
          diff += " " + key + " new=" + std::to_string(v) + ";";
        else if (it->second != v)
          diff += " " + key + " " + std::to_string(it->second) + "->" + std::to_string(v) + ";";
      }
      for (auto& [key, v] : *snapshot_)
        if (!now.count(key)) diff += " " + key + " gone;";
      return fail("expected the store unchanged, found:" + diff);
    }
    if (k == "music") {
      if (w[2].text == "stopped") {
        if (t_.music.playing())
          return fail("expected the music stopped, found " + t_.music.clip() + " playing");
        return -1;
      }
      int32_t idx = *parseInt32(w[2].text);
      const ScreenData* title = t_.host.catalog().find(0);
      const auto& clips = title->list("audios");
      if (idx < 0 || static_cast<size_t>(idx) >= clips.size())
        return fail("expect music " + std::to_string(idx) + ": the title has " +
                    std::to_string(clips.size()) + " clips");
      if (t_.music.clip() != clips[static_cast<size_t>(idx)] || !t_.music.playing())
        return fail("expected music clip " + std::to_string(idx) + " (" + clips[static_cast<size_t>(idx)] +
                    ") playing, found " + (t_.music.clip().empty() ? "no clip" : t_.music.clip()) +
                    (t_.music.playing() ? " playing" : " stopped"));
      return -1;
    }
    if (k == "music-starts") {
      int32_t n = *parseInt32(w[2].text);
      if (t_.music.starts() != n)
        return fail("expected " + std::to_string(n) + " music starts, found " +
                    std::to_string(t_.music.starts()));
      return -1;
    }
    if (k == "log") {
      if (!t_.log.has(w[2].text)) return fail("expected the log line \"" + w[2].text + "\"");
      return -1;
    }
    return fail("unknown expectation");
  }

  std::vector<std::string> files_;  // the script, then each file it includes
  size_t bytesRead_ = 0;           // of the script and every include read so far
  ScriptTarget& t_;
  ScriptSink out_;
  ScriptSink err_;
  ScriptFiles read_;
  size_t file_ = 0;  // the file of the line running
  int line_ = 0;
  bool started_ = false;
  bool stopped_ = false;
  int expectations_ = 0;
  // Empty until the first "snapshot", which is how "expect unchanged" can tell that none was
  // taken.
  std::optional<std::map<std::string, int32_t>> snapshot_;
  std::vector<Line> lines_;
  size_t next_ = 0;  // the next line to run
  std::deque<Step> steps_;
  // -1 while the script runs, the exit status afterwards.
  int status_ = -1;
};

ScriptRun::ScriptRun(const std::string& name, std::string_view text, ScriptTarget& target, ScriptSink out,
                     ScriptSink err, ScriptFiles files)
    : runner_(std::make_unique<Runner>(name, target, std::move(out), std::move(err), std::move(files))) {
  runner_->load(text);
}
ScriptRun::~ScriptRun() = default;
bool ScriptRun::advance() { return runner_->advance(); }
int ScriptRun::status() const { return runner_->status(); }

namespace {
// A script or a file it includes: a folder opens as an empty file and is no script; only a
// regular file is read, and none larger than any script (a FIFO would wait, a device never end).
std::optional<std::string> readScript(const std::string& file, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    why = "it is a folder";
    return std::nullopt;
  }
  return readRegularFile(file, kLargestScript, "a script", why);
}
}  // namespace

int runScript(const std::string& file, ScriptTarget& target, std::ostream& out, std::ostream& err) {
  std::string why;
  std::optional<std::string> text = readScript(file, why);
  if (!text) {
    err << file << ": cannot read the script: " << why << "\n";
    return 2;
  }
  ScriptRun run(
      file, *text, target, [&](std::string_view s) { out << s << std::flush; },
      [&](std::string_view s) { err << s << std::flush; }, readScript);
  while (run.advance()) {
  }
  return run.status();
}

}  // namespace cy
