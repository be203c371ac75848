// The effect lines of the messages, read against what their action gives: the right line passes,
// a wrong amount, a wrong sign, a stat left out or one the action does not give is refused, at
// start-up, with the file and the message; and every line of the game's data says what its row
// or code does.
#include "screens/effect_lines.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fixture.hpp"
#include "screens/location.hpp"

namespace cy {
namespace {
using namespace field;

const Effects kWorkout = {{money, -100}, {power, -2}, {meili, 1}, {heart, -1}};

TEST(EffectLines, AreReadAgainstWhatTheActionGives) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Effects> ways;
    std::string fault;  // "" : the line is right; else the start of what is wrong
  } cases[] = {
      {"right", "累得够呛。\n金钱 -100，体力 -2，魅力 +1，心情 -1", {kWorkout}, ""},
      {"a wrong amount",
       "金钱 -100，体力 -2，魅力 +9，心情 -1",
       {kWorkout},
       "states 魅力 +9, but its action gives 魅力 +1"},
      {"a wrong sign",
       "金钱 -100，体力 -2，魅力 +1，心情 +1",
       {kWorkout},
       "states 心情 +1, but its action gives 心情 -1"},
      {"a stat left out", "金钱 -100，体力 -2，魅力 +1", {kWorkout}, "does not state 心情 -1"},
      {"a stat the action does not give",
       "金钱 -100，体力 -2，魅力 +1，心情 -1，技能 +1",
       {kWorkout},
       "states 技能 +1, which its action does not give"},
      {"a stat named twice",
       "金钱 -100，体力 -2，魅力 +1，心情 -1，心情 -1",
       {kWorkout},
       "states 心情 twice"},
      {"nothing stated", "在跑步机上跑了半小时，累得够呛。", {kWorkout}, ""},
      {"a refusal that states an effect",
       "回去休息吧。\n体力 -2",
       {Effects{}},
       "states 体力 -2, which its action does not give"},
      {"full-width signs and digits, any commas", "金钱－１００,体力 −2、魅力＋1 心情 -1", {kWorkout}, ""},
      {"ten thousands", "金钱 +10万，体力 -1", {{{money, 100000}, {power, -1}}}, ""},
      {"ten thousands wrong",
       "金钱 +1万，体力 -1",
       {{{money, 100000}, {power, -1}}},
       "states 金钱 +10000, but its action gives 金钱 +100000"},
      {"per point of charm", "金钱 +魅力×30\n体力 -5", {{{money, 30, meili}, {power, -5}}}, ""},
      {"per point, wrong",
       "金钱 +魅力×60\n体力 -5",
       {{{money, 30, meili}, {power, -5}}},
       "states 金钱 +魅力×60, but its action gives 金钱 +魅力×30"},
      {"a heroine by name", "枫晓好感 +2，心情 +3", {{{love_fengxiao, 2}, {heart, 3}}}, ""},
      {"the wrong heroine",
       "雪凌好感 +2，心情 +3",
       {{{love_fengxiao, 2}, {heart, 3}}},
       "states 雪凌好感 +2, which its action does not give"},
      {"hers, whoever she is",
       "好感 +2，心情 +2",
       {{{love_fengxiao, 2}, {heart, 2}}, {{love_qinyi, 2}, {heart, 2}}},
       ""},
      {"each one's along", "心情 +3\n朋友好感各 +1", {{{heart, 3}, {love_xueling, 1}, {love_qinyu, 1}}}, ""},
      {"each one's, one of them otherwise",
       "心情 +3\n朋友好感各 +1",
       {{{heart, 3}, {love_xueling, 1}, {love_qinyu, 2}}},
       "states 好感各 +1, but its action gives 秦宇好感 +2"},
      {"the rival's own affection unsaid",
       "秦宇好感 +2，心情 +3",
       {{{love_qinyu, 2}, {heart, 3}, {qinyu_love_qinyi, 1}}},
       ""},
      {"flowers may go unsaid", "枫晓好感 +10", {{{love_fengxiao, 10}, {xianhua, -1}}}, ""},
      {"a word the game does not know", "金钱 -100，颜值 +1", {kWorkout}, "\"颜值 +\" names no stat"},
      {"per point of a stat the game does not know",
       "金钱 +颜值×30\n体力 -5",
       {{{money, 30, meili}, {power, -5}}},
       "\"颜值×\" names no stat"},
      {"shown for two outcomes: what both give",
       "技能 +3，金钱 -500",
       {{{tech, 3}, {money, -500}}, {{tech, 3}, {money, -500}, {power, -1}}},
       ""},
      {"shown for two outcomes: what one gives",
       "技能 +3，金钱 -500，体力 -1",
       {{{tech, 3}, {money, -500}}, {{tech, 3}, {money, -500}, {power, -1}}},
       "states 体力 -1, which its action does not give"},
      {"a range of turns is no effect", "第3-4周的课。", {Effects{}}, ""},
  };
  for (const Case& c : cases) {
    const std::string fault = effectFault(c.text, c.ways);
    if (c.fault.empty())
      EXPECT_EQ(fault, "") << c.what;
    else
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.what << ": " << fault;
  }
}

TEST(EffectLines, ARowsEffectsAreItsPaymentsOutcomeAndOwnChanges) {
  const Offer o("WorkButton", {pay(power, 2, "TiredText"), gate(meili, Op::Lt, 16, "PlainText")},
                {{heart, -1}, {food, 1}},
                {{"Fine", {{money, 30, meili}, {meili, 1}}}, {"Reset", {{meili, 1}, setTo(heart, 0)}}});
  EXPECT_EQ(effectsOf(o, 0), (Effects{{power, -2}, {money, 30, meili}, {meili, 1}, {heart, -1}, {food, 1}}));
  // A field set to a value has no amount to state.
  EXPECT_EQ(effectsOf(o, 1), (Effects{{power, -2}, {meili, 1}, {food, 1}}));
}

// A place whose table shows its messages; one message no row shows.
const Place kShop = {
    .offers{Offer("BuyButton", {pay(power, 1, "TiredText")}, {{tech, 2}}, {{"BoughtText"}})},
    .entry = {7, "Shop"},
    .pages = {{"BuyButton"}},
    .messages = {"Panel", "TiredText", "BoughtText"},
    .opening = {"Panel"},
};

class Shop : public Behaviour {
 public:
  explicit Shop(Context& cx) : loc(cx, kShop) {}
  Location loc;
};

std::string startUp(const std::string& bought, const std::string& extra = "") {
  std::string els;
  for (const char* n : {"Lpower", "Lheart", "Ltech", "Lmeili", "Lmoney", "Panel"})
    els += std::string(R"({"name": ")") + n + R"(", "kind": "label", "rect": [0, 0, 10, 10]},)";
  els += R"({"name": "BuyButton", "kind": "button", "rect": [0, 20, 10, 10]},)";
  els += R"({"name": "TiredText", "kind": "label", "rect": [0, 40, 10, 10], "text": "太累了。"},)";
  els += R"({"name": "BoughtText", "kind": "label", "rect": [0, 40, 10, 10], "text": ")" + bought + R"("})";
  els += extra;
  static std::vector<ScreenCatalog> kept;  // the layouts remember the screen data
  kept.push_back(ScreenCatalog::of({ScreenCatalog::parse(
      R"({"number": 7, "class": "Shop", "elements": [)" + els + "]}", "screens/07_shop.json", ".")}));
  Registry registry;
  registry.classes["Shop"] = [](Context& cx) { return std::make_unique<Shop>(cx); };
  registry.first = 7;
  registry.checkBuilt = checkEveryEffectLineRead;
  test::GameRig rig(SeededRandom::kDefaultSeed, kept.back(), registry);
  return rig.host.checkScreens();
}

TEST(EffectLines, AWrongLineStopsTheStartNamingTheFileAndTheMessage) {
  EXPECT_EQ(startUp(R"(买好了。\n体力 -1，技能 +2)"), "");
  EXPECT_EQ(startUp(R"(买好了。\n体力 -1，技能 +3)"),
            "screens/07_shop.json: BoughtText: states 技能 +3, but its action gives 技能 +2");
  // A message that states effects that nothing reads against its action.
  EXPECT_EQ(
      startUp(R"(买好了。\n体力 -1，技能 +2)",
              R"(,{"name": "LostText", "kind": "label", "rect": [0, 40, 10, 10], "text": "魅力 +1"})"),
      "screens/07_shop.json: LostText: states 魅力 +1, but no row or code of its screen that shows it is "
      "checked against it");
}

TEST(EffectLines, EveryLineOfTheGameSaysWhatItsActionDoes) {
  test::GameRig rig;
  EXPECT_EQ(rig.host.checkScreens(), "");
  // The lines are there to be read: the gym's workout among them.
  EXPECT_EQ(readEffects(test::gameCatalog().find(18)->element("Suibianlianlian1Text")->text).effects.size(),
            4u);
}

// The game itself: the gym's workout message edited against its row stops the start (exit 3),
// before any script runs, with the file and the message; as it stands the game plays.
TEST(EffectLines, TheGameWithAWrongLineDoesNotStart) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("cy_effect_lines_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(CY_GAME_BINARY, dir / "campus-years");  // it reads the data folder beside it
  fs::copy(CY_SOURCE_DATA_DIR, dir / "data", fs::copy_options::recursive);
  const fs::path gym = dir / "data/screens/18_gym.json";
  std::stringstream read;
  read << std::ifstream(gym).rdbuf();
  const std::string original = read.str();
  const std::string line = "金钱 -100，体力 -2，魅力 +1，心情 -1";
  ASSERT_NE(original.find(line), std::string::npos);
  const std::string fault = "campus-years: screen data: screens/18_gym.json: Suibianlianlian1Text: ";
  struct Case {
    const char* what;
    std::string line;
    int rc;
    std::string said;  // the start of the error's last line
  } cases[] = {
      {"as it stands", line, 0, ""},
      {"a wrong amount", "金钱 -100，体力 -2，魅力 +9，心情 -1", 3,
       fault + "states 魅力 +9, but its action gives 魅力 +1"},
      {"a wrong sign", "金钱 -100，体力 -2，魅力 +1，心情 +1", 3,
       fault + "states 心情 +1, but its action gives 心情 -1"},
      {"a stat left out", "金钱 -100，体力 -2，魅力 +1", 3, fault + "does not state 心情 -1"},
  };
  for (const Case& c : cases) {
    std::string edited = original;
    edited.replace(edited.find(line), line.size(), c.line);
    std::ofstream(gym, std::ios::trunc) << edited;
    const std::string cmd = (dir / "campus-years").string() + " --headless --script " + CY_SCRIPTS_DIR +
                            "/title_fresh_store.play 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), c.rc) << c.what << ": " << output;
    if (!c.said.empty()) {
      EXPECT_NE(output.find("\n" + c.said), std::string::npos) << c.what << ": " << output;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cy
