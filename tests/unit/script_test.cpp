// The script runner's exit statuses and messages.
#include "platform/script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "child.hpp"
#include "game_fixture.hpp"
#include "platform/script.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {

// Runs scripts against a headless host and compares exit status, messages and effects on the
// store. Most go through run(), which writes the body to a temporary file, calls runScript on a
// new host with an empty store and returns an Outcome; its key count tells whether a script wrote
// anything. Status 0 means the script passed, 1 that a step or expectation failed while running, 2
// that the script could not be read or understood. Frame counting drives ScriptRun directly, and
// two tests start outside programs through a shell.
struct Outcome {
  int rc;
  std::string out, err;
  size_t keys;
};

Outcome run(const std::string& body) {
  std::string file =
      (std::filesystem::temp_directory_path() / ("cy-script-" + std::to_string(::getpid()) + ".play"))
          .string();
  std::ofstream(file) << body;
  test::GameRig rig(1);
  SaveStore& store = rig.store;
  ScriptTarget target = rig.target();
  std::ostringstream out, err;
  int rc = runScript(file, target, out, err);
  std::filesystem::remove(file);
  std::string e = err.str();
  if (auto p = e.find(file); p != std::string::npos) e.replace(p, file.size(), "F");
  return {rc, out.str(), e, store.size()};
}

TEST(Script, ExitStatusesAndMessages) {
  struct Case {
    const char* script;
    int rc;
    const char* message;
  } cases[] = {
      {"expect screen 0\n", 0, ""},
      {"# comment only\n\nexpect keycount 0\n", 0, ""},
      {"expect screen 0\nfly away\n", 2, "F:2: unknown command \"fly\""},
      {"set money ten\n", 2, "F:1: usage: set KEY VALUE"},
      {"expect text A \"open\n", 2, "F:1: unclosed quote"},
      {"shot x.png\n", 2, "F:1: shot needs a window"},
      {"expect screen 0\nexpect screen 4\n", 1, "F:2: expected screen 4, found 0"},
      {"click NoSuchButton\n", 1, "F:1: click NoSuchButton: no such element"},
      {"expect key money 5\n", 1, "F:1: expected key money = 5, found no key"},
      {"rand 1 2\nexpect screen 0\n", 1, "2 queued random values were never drawn"},
      {"snapshot\nset money 1\nexpect unchanged\n", 1, "money new=1"},
      {"click QuitButton\nexpect screen 4\n", 0, ""},  // quitting ends the script
      // An invisible byte is refused, not taken for anything (it once marked quoted words).
      {"open 10\ntype Cunkuanjine \x01"
       "123\n",
       2, "F:2: control character 0x01 at byte 18"},
      {"expect text A \"a\x7F\"\n", 2, "F:1: control character 0x7F"},
      {"expect screen 0\r\n", 0, ""},
      {"seed 18446744073709551615\nexpect keycount 0\n", 0, ""},
      {"seed 18446744073709551616\n", 2, "F:1: usage: seed N"},
      {"seed 99999999999999999999999\n", 2, "F:1: usage: seed N"},
      {"seed -1\n", 2, "F:1: usage: seed N"},
      {"wait 1e300\n", 2, "F:1: usage: wait SECONDS"},
      {"wait 35791395\n", 2, "F:1: usage: wait SECONDS"},
      {"wait 1e-300\nexpect screen 0\n", 0, ""},
      {"set money +-5\n", 2, "F:1: usage: set KEY VALUE"},
      // A screen that does not exist cannot be opened: an impossible command, not bad screen data.
      {"open 99\n", 1, "F:1: open 99: there is no screen 99"},
      {"expect screen 0\nopen -1\n", 1, "F:2: open -1: there is no screen -1"},
      // The day a script plays on, and the values kept beside the keys (never keys).
      {"today 20240229\nexpect keycount 0\n", 0, ""},
      {"today 20250229\n", 2, "F:1: usage: today YYYYMMDD"},
      {"today 2025-03-01\n", 2, "F:1: usage: today YYYYMMDD"},
      {"side ending.yuanshi 20250301\nexpect side ending.yuanshi 20250301\nexpect keycount 0\n", 0, ""},
      {"expect side ending.yuanshi 1\n", 1, "F:1: expected side value ending.yuanshi = 1, found none"},
      {"side a 2\nexpect noside a\n", 1, "F:2: expected no side value a, found 2"},
      {"side a x\n", 2, "F:1: usage: side NAME VALUE"},
  };
  for (auto& c : cases) {
    Outcome r = run(c.script);
    EXPECT_EQ(r.rc, c.rc) << c.script << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
    if (c.rc == 0) {
      EXPECT_NE(r.out.find("ok: "), std::string::npos);
    }
  }
}

// A script includes files beside it (or below and above it, from its folder): their lines play
// where the include stands, and a fault in one is named by that file and its line. A file that
// cannot be read, includes that go round, nest too deep, lead out of the scripts' folder (the one
// above the script's own) or add up to more than a script may hold refuse the script before it
// plays.
TEST(Script, AnIncludedFilePlaysInPlaceAndIsNamedByItsFaults) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("cy-include-" + std::to_string(::getpid()));
  fs::create_directories(dir / "sub");
  auto write = [&](const std::string& name, const std::string& body) { std::ofstream(dir / name) << body; };
  write("rich.steps", "set money 5\nset power 3\n");
  write("sub/poor.steps", "include ../rich.steps\nset money 1\n");
  write("fails.steps", "set money 2\nexpect screen 4\n");
  write("bad.steps", "set money two\n");
  write("a.steps", "include b.steps\n");
  write("b.steps", "include a.steps\n");
  for (int i = 0; i < 10; ++i)
    write("d" + std::to_string(i) + ".steps", "include d" + std::to_string(i + 1) + ".steps\n");
  write("d10.steps", "");
  write("wide.steps", [] {
    std::string lines;
    for (int i = 0; i < 300; ++i) lines += "include comments.steps\n";
    return lines;
  }());
  write("comments.steps", std::string(64 * 1024 - 1, '#') + "\n");
  const std::string main = (dir / "main.play").string(), d = dir.string() + "/";
  struct Case {
    std::string script;
    int rc;
    std::string message;
  } cases[] = {
      {"include rich.steps\nexpect key money 5\nexpect key power 3\n", 0, ""},
      {"include sub/poor.steps\nexpect key money 1\nexpect key power 3\n", 0, ""},
      {"include \"rich.steps\"\ninclude rich.steps\nexpect key money 5\n", 0, ""},  // twice is no round
      {"include fails.steps\n", 1, d + "fails.steps:2: expected screen 4, found 0"},
      {"include rich.steps\nexpect key money 6\n", 1, main + ":2: expected key money = 6, found 5"},
      {"expect screen 0\ninclude bad.steps\n", 2, d + "bad.steps:1: usage: set KEY VALUE"},
      {"include nothere.steps\n", 2,
       main + ":1: include nothere.steps: cannot read " + d + "nothere.steps: "},
      {"include sub\n", 2, main + ":1: include sub: cannot read " + d + "sub: it is a folder"},
      {"include a.steps\n", 2,
       d + "b.steps:1: include a.steps: the includes go round: " + main + " -> " + d + "a.steps -> " + d +
           "b.steps -> " + d + "a.steps"},
      {"include main.play\n", 2, main + ":1: include main.play: the includes go round"},
      {"include d0.steps\n", 2, "include d8.steps: includes nest deeper than 8 files"},
      {"include ../../outside.steps\n", 2,
       main + ":1: include ../../outside.steps: " + (dir.parent_path().parent_path() / "outside.steps").string() +
           " lies outside the scripts' folder " + dir.parent_path().string()},
      {"include /etc/hostname\n", 2, main + ":1: include /etc/hostname: /etc/hostname lies outside"},
      {"include ../" + dir.filename().string() + "/rich.steps\nexpect key money 5\n", 0, ""},
      {"include wide.steps\n", 2,
       d + "wide.steps:256: include comments.steps: the script with its includes is larger than 16 MiB"},
      {"include\n", 2, main + ":1: usage: include FILE"},
      {"include a b\n", 2, main + ":1: usage: include FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::ofstream(main) << c.script;
    test::GameRig rig(1);
    SaveStore& store = rig.store;
    ScriptTarget target = rig.target();
    std::ostringstream out, err;
    EXPECT_EQ(runScript(main, target, out, err), c.rc) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    if (c.rc == 2) {
      EXPECT_EQ(store.size(), 0u);  // refused before it plays
    }
  }
  fs::remove_all(dir);
}

// describe prints the open screen as a player reads it: the stadium with too little money to
// swim (past the first weeks: no tip over it), then the refusal a tap on it shows.
TEST(Script, DescribePrintsTheOpenScreen) {
  Outcome r = run(
      "set time 7\nset power 1\nset money 50\nset heart 6\nopen 22\ndescribe\nclick YouyongButton\ndescribe\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::string screen =
      "panel | StatBar | \"\"\n"
      "label | StatCap1 | 体力\nlabel | StatCap2 | 心情\nlabel | StatCap3 | 技能\nlabel | StatCap4 | 魅力\n"
      "label | StatCap5 | 金钱\n"
      "label | Lpower | 1\nlabel | Lheart | 6\nlabel | Ltech | 0\nlabel | Lmeili | 0\nlabel | Lmoney | 50\n"
      "button | ShezhiButton | 设置 | \"\"\n"
      "label | PlaceNameText | 体育馆\n";
  const std::string first =
      screen +
      "button | JianshenButton | 健身 | \"体力-1\\n魅力+1 心情-1\"\n"
      "button | YouyongButton | 游泳 | \"体力-1 金钱-100\\n心情+1 魅力+1\" | unavailable: 需100元\n"
      "button | SuibianzouzouButton | 随便走走 | \"体力-1\\n心情+1\"\n"
      "button | FanhuiButton | 返回 | \"\"\n";
  const std::string refused = screen +
                              "image | YimengImage | art/characters/yimeng_sad.svg\n"
                              "panel | ShijianPanel | \"\"\n"
                              "label | MeiqianleText | 游泳票要100元，钱包里的钱不够。\n";
  EXPECT_EQ(r.out, first + refused + "ok: 0 expectations\n");
}

// The upper end of range() is exclusive: for range(0, 10) a queued 9 fits and a queued 10 does
// not. The misfit is reported through error() and not thrown, so the second draw's result is
// ignored.
TEST(Script, QueuedValuesMustFitTheirDraw) {
  SeededRandom r(1);
  r.queue(9);
  r.queue(10);
  EXPECT_EQ(r.range(0, 10), 9);
  EXPECT_EQ(r.error(), "");
  r.range(0, 10);
  EXPECT_EQ(r.error(), "queued random value 10 is outside the draw's range 0..9");
  for (int i = 0; i < 1000; ++i) {
    int32_t v = r.range(-3, 4);
    EXPECT_TRUE(v >= -3 && v < 4);
  }
}

// A loop that owns the frames (the browser's) gets exactly one game frame per advance().
TEST(Script, AdvanceRunsOneFrameAtATime) {
  struct Case {
    const char* script;
    int frames, rc;
  } cases[] = {
      {"set money 5\nexpect key money 5\n", 0, 0},
      {"expect screen 0\n", 1, 0},  // the start runs one frame
      {"frame 3\npress\nframe 0\n", 1 + 3 + 2, 0},
      {"wait 0.5\nclick StartButton\nexpect screen 1\n", 1 + 30 + 2, 0},
      {"click QuitButton\nframe 10\n", 1 + 2, 0},  // quitting drops the frames still to run
      {"frame 2\nexpect screen 7\nframe 5\n", 1 + 2, 1},
      {"frame 2\nbad\n", 0, 2},
      {"describe\ndescribe\n", 1, 0},  // the start's frame only: describe runs none
  };
  for (auto& c : cases) {
    test::GameRig rig(1);
    ScriptTarget target = rig.target();
    std::string err;
    ScriptRun run(
        "S", c.script, target, [](std::string_view) {}, [&](std::string_view s) { err += s; });
    int frames = 0;
    for (double last = rig.host.now(); run.advance(); last = rig.host.now()) {
      ++frames;
      EXPECT_NEAR(rig.host.now() - last, 1.0 / 60, 1e-9) << c.script << " call " << frames;
    }
    EXPECT_EQ(frames, c.frames) << c.script;
    EXPECT_EQ(run.status(), c.rc) << c.script << err;
    EXPECT_FALSE(run.advance());
  }
}

TEST(Script, AFolderIsNoScript) {
  test::GameRig rig(1);
  ScriptTarget target = rig.target();
  std::ostringstream out, err;
  std::string dir = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(runScript(dir, target, out, err), 2);
  EXPECT_EQ(err.str(), dir + ": cannot read the script: it is a folder\n");
  EXPECT_EQ(out.str(), "");
}

// A script is a regular file of a bounded size: a FIFO waited for ever, /dev/zero read until
// memory ran out.
TEST(Script, OnlyARegularFileOfABoundedSizeIsAScript) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("cy-scripts-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo.play").c_str(), 0600), 0);
  std::ofstream(dir / "large.play") << "quit\n";
  fs::resize_file(dir / "large.play", (size_t{16} << 20) + 1);
  struct Case {
    std::string file;
    const char* said;
  } cases[] = {
      {"/dev/zero", ": cannot read the script: a device, not a regular file\n"},
      {(dir / "fifo.play").string(), ": cannot read the script: a FIFO, not a regular file\n"},
      {(dir / "large.play").string(), ": cannot read the script: larger than the 16 MiB a script may hold\n"},
  };
  for (auto& c : cases) {
    std::string said = testchild::saidByAChild([&] {
      test::GameRig rig(1);
      ScriptTarget target = rig.target();
      std::ostringstream out, err;
      int rc = runScript(c.file, target, out, err);
      return std::to_string(rc) + " " + err.str();
    });
    EXPECT_EQ(said, "2 " + c.file + c.said);
  }
  fs::remove_all(dir);
}

// The program's own options: a seed past 64 bits is a usage error, not an abort.
TEST(Script, SeedOptionOutOfRangeIsAUsageError) {
  struct Case {
    const char* seed;
    int rc;
  } cases[] = {{"99999999999999999999999", 2},
               {"18446744073709551616", 2},
               {"-3", 2},
               {"", 2},
               {"18446744073709551615", 0}};
  for (auto& c : cases) {
    std::string cmd = std::string(CY_GAME_BINARY) + " --headless --script " + CY_SCRIPTS_DIR +
                      "/title_fresh_store.play --seed '" + c.seed + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), c.rc) << c.seed << ": " << output;
    if (c.rc == 2) {
      EXPECT_NE(output.find("--seed needs a whole number from 0 to 18446744073709551615"), std::string::npos)
          << output;
    }
  }
}

// A typed text logs itself whole at every character: every line is still found by `expect log`,
// while what is kept and echoed per line stays bounded.
TEST(Script, TheLogFindsEveryLineAndEchoesLongOnesCut) {
  std::ostringstream echo;
  MemoryLog log(echo);
  std::string typed = "输入了";
  for (int i = 0; i < 2000; ++i) {
    typed += static_cast<char>('0' + i % 10);
    log.line(typed);
  }
  log.line("");
  const std::string last = typed, shorter = typed.substr(0, 300);
  std::string changed = last;
  changed.back() = 'x';
  struct Case {
    std::string line;
    bool has;
  } cases[] = {
      {"输入了0", true},   {last, true},
      {shorter, true},     {"", true},
      {last + "0", false}, {changed, false},  // same length and start as a logged line
      {"输入了", false},   {std::string(1, '\0') + last.substr(0, 64), false},
  };
  for (auto& c : cases) EXPECT_EQ(log.has(c.line), c.has) << c.line.size() << " bytes";
  std::istringstream lines(echo.str());
  int count = 0;
  for (std::string l; std::getline(lines, l); ++count) EXPECT_LE(l.size(), MemoryLog::kWhole + 24) << count;
  EXPECT_EQ(count, 2001);
  EXPECT_NE(echo.str().find("… (" + std::to_string(last.size()) + " bytes)\n"), std::string::npos);
  EXPECT_NE(echo.str().find("\n输入了0123\n"), std::string::npos);
}

TEST(Script, AMalformedScriptRunsNothing) {
  // The fault is on the last line, after a valid set. Had the lines been run as they were read,
  // money would be in the store and keys would be 1.
  Outcome r = run("set money 5\nexpect screen 0\nbad\n");
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.keys, 0u);
}

// The whole-game scenario is the output of its generator: a change to one without the other
// would leave the scenario checking a game the generator no longer describes.
TEST(Script, FullGameScenarioIsWhatItsGeneratorPrints) {
  const std::string dir = std::string(CY_SCRIPTS_DIR) + "/story/";
  std::string cmd = "python3 '" + dir + "full_game.py' 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr) << cmd;
  std::string printed;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) printed.append(buf, n);
  int status = ::pclose(pipe);
  ASSERT_EQ(status, 0) << cmd << ":\n" << printed;
  std::ifstream in(dir + "full_game.play", std::ios::binary);
  std::string stored((std::istreambuf_iterator<char>(in)), {});
  if (printed == stored) return;
  size_t at = 0;
  while (at < printed.size() && at < stored.size() && printed[at] == stored[at]) ++at;
  const size_t line =
      static_cast<size_t>(std::count(stored.begin(), stored.begin() + static_cast<long>(at), '\n')) + 1;
  FAIL()
      << "tests/scripts/story/full_game.play differs from what full_game.py prints, from line " << line
      << "; regenerate it:\n  python3 tests/scripts/story/full_game.py > tests/scripts/story/full_game.play";
}

}  // namespace
}  // namespace cy
