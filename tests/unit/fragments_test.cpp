// Blocks of elements written once and used by many screens, and the start-up check of every screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"

namespace cy {
namespace {

namespace fs = std::filesystem;

// A data folder with two blocks: "bar" (a panel and its label) and "back" (one button).
struct FragmentsTest : ::testing::Test {
  // The process id keeps two test runs on one machine apart. Tests of one run share this path in
  // turn, which is why TearDown empties it.
  fs::path dir = fs::temp_directory_path() / ("cy_fragments_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(dir / "screens/fragments");
    // The text "0" and x of 0 are the values a screen's changes are later compared with. Value
    // names its parent inside the same block, so the pair is complete wherever it is used.
    write("screens/fragments/bar.json", R"({"elements": [
      {"name": "Bar", "kind": "panel", "rect": [0, 0, 720, 112]},
      {"name": "Value", "kind": "label", "parent": "Bar", "rect": [0, 40, 144, 56], "text": "0"}]})");
    write("screens/fragments/back.json",
          R"({"elements": [{"name": "Back", "kind": "button", "rect": [24, 1168, 220, 96], "nav": "sw5"}]})");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, closed at the end of the statement, so the text is on file before a
  // parse or load reads it. Opening replaces old content, which lets a test rewrite one block. The
  // folder must exist already, since a stream does not create it.
  void write(const std::string& rel, const std::string& body) { std::ofstream(dir / rel) << body; }
  // Wraps the entries in a minimal screen. The json path just labels the messages, as this screen
  // is not written to disk; the last argument is the data folder where the blocks are found.
  ScreenData parse(const std::string& elements) {
    return ScreenCatalog::parse(R"({"number": 9, "class": "X", "elements": [)" + elements + "]}",
                                "screens/09_probe.json", dir.string());
  }
  // Gives "" when the parse succeeds. As "" contains none of the expected texts, a fault that
  // slips through fails its case.
  std::string errorOf(const std::string& elements) {
    try {
      parse(elements);
    } catch (const ScreenDataError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(FragmentsTest, ABlockStandsForItsElementsInPlaceWithTheScreensChanges) {
  ScreenData d = parse(R"({"name": "First", "kind": "label", "rect": [0, 0, 1, 1]},
                          {"use": "bar", "with": {"Value": {"text": "5", "rect": [10, 40, 144, 56]}}},
                          {"use": "back"})");
  // Three entries give four elements: First at 0, Bar and Value at 1 and 2, Back at 3. The assert
  // stops the test before a short list is indexed out of range.
  ASSERT_EQ(d.elements.size(), 4u);
  EXPECT_EQ(d.elements[0].name, "First");
  EXPECT_EQ(d.elements[1].name, "Bar");
  // The parent was not among the changed fields, so it keeps the block's value while text and rect
  // take the screen's.
  EXPECT_EQ(d.elements[2].parent, "Bar");
  EXPECT_EQ(d.elements[2].text, "5");
  EXPECT_EQ(d.elements[2].rect.x, 10);
  EXPECT_EQ(d.elements[3].nav, "sw5");
  // Positions count expanded elements, not entries: the third entry lands at 3.
  EXPECT_EQ(d.indexOf("Back"), 3);
  // The next screen gets the block as written, not as the last one changed it.
  EXPECT_EQ(parse(R"({"use": "bar"})").elements[1].text, "0");
}

TEST_F(FragmentsTest, FaultsNameTheScreenFileAndTheEntry) {
  struct Case {
    std::string elements, expected;
  } cases[] = {
      {R"({"use": "nothing"})", "screens/09_probe.json: elements[0].use: no block \"nothing\""},
      {R"({"use": 3})", "elements[0].use: expected the name of a block"},
      {R"({"use": "bar", "name": "Z"})", "elements[0].name: a block entry holds only"},
      {R"({"use": "bar", "with": {"Nope": {"text": "1"}}})", "elements[0].with.Nope: block \"bar\" has no such element"},
      {R"({"use": "bar", "with": {"Value": {"name": "Other"}}})", "with.Value.name: a block's names stay"},
      {R"({"use": "bar", "with": {"Value": 1}})", "with.Value: expected an object of fields"},
      // The expanded elements are checked as any other: here a name used twice.
      {R"({"use": "back"}, {"use": "back"})", "(Back): duplicate element name"},
  };
  // A case passes when its text occurs anywhere in the message, so most cases leave out the file
  // path. The streamed part runs on failure alone.
  for (auto& c : cases) EXPECT_NE(errorOf(c.elements).find(c.expected), std::string::npos)
      << c.elements << "\n  gave: " << errorOf(c.elements);
}

TEST_F(FragmentsTest, AFaultyBlockStopsTheLoadEvenWhenNoScreenUsesIt) {
  // This screen is valid and uses no block, so a failure below has to come from reading the blocks
  // folder itself.
  write("screens/00_title.json", R"({"number": 0, "class": "X", "elements": []})");
  write("screens/fragments/broken.json", R"({"elements": [{"name": "B", "kind": "blob", "rect": [0, 0, 1, 1]}]})");
  try {
    ScreenCatalog::load(dir.string());
    // Reached when load threw nothing; without it an accepted block would pass unnoticed.
    FAIL() << "a broken block was accepted";
  } catch (const ScreenDataError& e) {
    // The block's own file is named, then the entry, its element name and the field.
    EXPECT_NE(std::string(e.what()).find("screens/fragments/broken.json: elements[0] (B).kind"), std::string::npos)
        << e.what();
  }
  // A block may not use another block. The name "bar" exists and is sound, so the refusal is about
  // the nesting and not about a missing block.
  write("screens/fragments/broken.json", R"({"elements": [{"use": "bar"}]})");
  EXPECT_THROW(ScreenCatalog::load(dir.string()), ScreenDataError);
  // A number too large for a double is named at its field, as in a screen file.
  write("screens/fragments/broken.json", R"({"elements": [{"name": "B", "kind": "label", "rect": [0, 1e400, 1, 1]}]})");
  try {
    ScreenCatalog::load(dir.string());
    FAIL() << "a number out of range was accepted";
  } catch (const ScreenDataError& e) {
    EXPECT_NE(std::string(e.what()).find("screens/fragments/broken.json: elements[0].rect[1]: a number out of range"),
              std::string::npos)
        << e.what();
  }
}

// A screen class that binds an element its data may lack.
class Binder : public Behaviour {
 public:
  // The reference member has to be bound here, so the lookup happens while the screen object is
  // being built, and a missing button shows up without the screen being played.
  explicit Binder(Context& cx) : ok_(cx.ui.button("OkButton")) {}

 private:
  Element& ok_;
};

TEST(ScreenCheck, EveryScreenIsBuiltAtStartSoAMissingElementIsFoundBeforeItsScreenOpens) {
  auto screen = [](int n, const std::string& cls, const std::string& elements) {
    return ScreenCatalog::parse(R"({"number": )" + std::to_string(n) + R"(, "class": ")" + cls +
                                    R"(", "elements": [)" + elements + "]}",
                                "screens/" + std::to_string(n) + ".json", ".");
  };
  const std::string ok = R"({"name": "OkButton", "kind": "button", "rect": [0, 0, 10, 10]})";
  Registry registry;
  registry.classes["Binder"] = make<Binder>();
  SaveStore store;
  struct Case {
    ScreenCatalog catalog;
    std::string fault;
  } cases[] = {
      {ScreenCatalog::of({screen(0, "Binder", ok), screen(7, "Binder", ok)}), ""},
      {ScreenCatalog::of({screen(0, "Binder", ok), screen(7, "Binder", "")}), "OkButton"},
      {ScreenCatalog::of({screen(0, "Binder", ok),
                          screen(7, "Binder", R"({"name": "OkButton", "kind": "label", "rect": [0, 0, 1, 1]})")}),
       "OkButton"},
      {ScreenCatalog::of({screen(0, "Binder", ok), screen(7, "Nobody", ok)}), "unknown screen class \"Nobody\""},
  };
  for (auto& c : cases) {
    test::GameRig rig(store, SeededRandom::kDefaultSeed, c.catalog, registry);
    ScreenHost& host = rig.host;
    std::string fault = host.checkScreens();
    if (c.fault.empty()) {
      EXPECT_EQ(fault, "");
      host.start();  // the checked screens still open as usual
      EXPECT_EQ(host.screenNumber(), 0);
      EXPECT_TRUE(host.running());
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
      EXPECT_NE(fault.find("screens/7.json"), std::string::npos) << fault;
    }
  }
  EXPECT_EQ(store.size(), 0u);  // building a screen writes nothing
}

}  // namespace
}  // namespace cy
