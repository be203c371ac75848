// The intro dialog and the opening crawl on small texts of their own: the 2-second rule of the
// crawl, a trailing line feed, a one-line dialog. The real story texts are checked for blank
// lines, which a stray trailing line feed would bring.
#include "story/story_text.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "screens/registry.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// A data folder with the real title and choice screens and the two story screens on `text`.
struct StoryRig {
  explicit StoryRig(const std::string& text) {
    static int n = 0;
    dir = fs::temp_directory_path() / ("cy_story_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(dir / "screens");
    for (const char* f : {"00_title.json", "02_choice.json"})
      fs::copy_file(fs::path(CY_SOURCE_DATA_DIR) / "screens" / f, dir / "screens" / f,
                    fs::copy_options::overwrite_existing);
    writeFile(dir / "story/t.txt", text);
    writeFile(dir / "screens/01_dialog.json",
              R"({"number": 1, "class": "DialogGuocheng", "texts": {"textFile": "story/t.txt"},
                  "elements": [{"name": "textLabel", "kind": "label", "rect": [0, 0, 600, 300]}]})");
    writeFile(dir / "screens/03_crawl.json",
              R"({"number": 3, "class": "GuoChang2", "texts": {"textFile": "story/t.txt"},
                  "numbers": {"textSpeed": 0.05},
                  "elements": [{"name": "textLabel", "kind": "label", "rect": [0, 0, 600, 900]},
                               {"name": "StartButton", "kind": "button", "rect": [0, 1000, 300, 100],
                                "visible": false}]})");
    catalog = std::make_unique<ScreenCatalog>(ScreenCatalog::load(dir.string()));
    game = std::make_unique<test::GameRig>(1, *catalog);
    host = &game->host;
    host->start();
  }
  ~StoryRig() {
    game.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void frame(bool press = false) { host->runFrame({press, false, nullptr}, 1.0 / 60); }
  std::string label() { return host->ui()->get("textLabel").text(); }
  // Frames run until the label reads `want` (-1 when it never does).
  int framesUntil(const std::string& want, int limit = 2000) {
    for (int f = 1; f <= limit; ++f) {
      frame();
      if (label() == want) return f;
    }
    return -1;
  }

  fs::path dir;
  std::unique_ptr<ScreenCatalog> catalog;
  std::unique_ptr<test::GameRig> game;
  ScreenHost* host = nullptr;
};

std::string repeat(const std::string& ch, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += ch;
  return s;
}

TEST(Crawl, SecondLineWaitsForTwoSecondsOnlyAfterAShortFirstLine) {
  struct Case {
    int firstChars;   // 3 frames each at 0.05 s
    int secondStart;  // frame of the second line's first character
  };
  // 10 characters end at frame 30, the count passes 2 s at frame 121;
  // 60 characters end at frame 180, past the mark, so the next frame starts line 1.
  for (Case c : {Case{10, 121}, Case{60, 181}}) {
    SCOPED_TRACE(c.firstChars);
    const std::string first = repeat("甲", c.firstChars);
    StoryRig rig(first + "\n乙丙");
    rig.host->openNow(3);
    EXPECT_EQ(rig.label(), "甲");
    EXPECT_EQ(rig.framesUntil(first + "\n"), 3 * c.firstChars);
    EXPECT_EQ(rig.framesUntil(first + "\n乙") + 3 * c.firstChars, c.secondStart);
  }
}

TEST(Crawl, TrailingLineFeedTypesOneMoreEmptyLineBeforeTheStart) {
  StoryRig rig("甲\n乙\n");
  rig.host->openNow(3);
  const Element& start = rig.host->ui()->get("StartButton");
  ASSERT_GT(rig.framesUntil("甲\n乙\n"), 0);
  EXPECT_FALSE(start.visible());
  EXPECT_EQ(rig.framesUntil("甲\n乙\n\n"), 1);
  EXPECT_FALSE(start.visible());
  rig.frame();
  EXPECT_TRUE(start.visible());
  for (int i = 0; i < 300; ++i) rig.frame();
  EXPECT_EQ(rig.label(), "甲\n乙\n\n");
}

TEST(Dialog, OneLineTextShowsItAgainAndLeavesAfterOneAndAHalfSeconds) {
  StoryRig rig("只有一句。");
  rig.host->openNow(1);
  EXPECT_EQ(rig.label(), "只有一句。");
  rig.host->ui()->get("textLabel").setText("");  // the press must show the line again
  rig.frame(true);
  EXPECT_EQ(rig.label(), "只有一句。");
  for (int f = 1; f < 90; ++f) rig.frame();
  EXPECT_EQ(rig.host->screenNumber(), 1);
  rig.frame();
  EXPECT_EQ(rig.host->screenNumber(), 2);
}

TEST(StoryTexts, RealTextsHaveNoBlankLines) {
  for (const char* f : {"story/intro.txt", "story/crawl.txt"}) {
    std::ifstream in(fs::path(CY_SOURCE_DATA_DIR) / f, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty()) << f;
    for (const std::string& line : splitLines(text)) EXPECT_FALSE(line.empty()) << f;
  }
}

TEST(StoryTexts, SplitKeepsEveryLineAndWholeCharacters) {
  EXPECT_EQ(splitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(splitLines(""), (std::vector<std::string>{""}));
  EXPECT_EQ(splitChars("S大·1"), (std::vector<std::string>{"S", "大", "·", "1"}));
}

}  // namespace
}  // namespace cy
