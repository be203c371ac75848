// Faulty screen data is refused with the file and the field named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/screen_data.hpp"

namespace cy {
namespace {

// Feeds small JSON texts to ScreenCatalog::parse and checks either the ScreenDataError it throws
// or the ScreenData it returns. errorOf turns a refusal into its message and an accepted text into
// an empty string, so the table of faults can treat both alike: an empty string fails the search
// for the file prefix. Other exception types pass through it and fail the running test. The link
// test calls parse itself, because it needs a real data folder in place of the "." that errorOf
// hands over.
std::string errorOf(const std::string& json) {
  try {
    ScreenCatalog::parse(json, "screens/99_probe.json", ".");
  } catch (const ScreenDataError& e) {
    return e.what();
  }
  return "";
}

TEST(ScreenData, FaultsNameTheFileAndTheField) {
  const std::string head = R"({"number": 99, "class": "X", "elements": [)";
  struct Case {
    std::string json, expected;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "expected a JSON object"},
      {R"({"class": "X", "elements": []})", "number: missing"},
      {R"({"number": 1, "elements": []})", "class: missing"},
      {R"({"number": 1, "class": "X"})", "elements: missing"},
      {head + R"({"kind": "label", "rect": [0,0,1,1]}]})", "elements[0].name: missing"},
      {head + R"({"name": "A", "kind": "blob", "rect": [0,0,1,1]}]})", "elements[0] (A).kind: unknown kind"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1]}]})", "elements[0] (A).rect"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,1], "visible": 1}]})", "(A).visible"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,1]}, {"name": "A", "kind": "label", "rect": [0,0,1,1]}]})",
       "elements[1] (A): duplicate element name"},
      {head + R"({"name": "A", "kind": "label", "parent": "B", "rect": [0,0,1,1]}]})", "(A).parent"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,1], "nav": "sw5"}]})", "only a button can carry navigation"},
      {head + R"({"name": "A", "kind": "button", "rect": [0,0,1,1], "onClick": {"hide": ["Z"]}}]})",
       "(A).onClick: no element named \"Z\""},
      {R"({"number": 1, "class": "X", "texts": {"textFile": "nowhere.txt"}, "elements": []})",
       "texts.textFile: cannot read nowhere.txt"},
      // Values a 32-bit int, a double or the drawing cannot hold.
      {R"({"number": 1e400, "class": "X", "elements": []})", "screens/99_probe.json: number: a number out of range"},
      {head + R"({"name": "A", "kind": "label", "rect": [0, 1e400, 1, 1]}]})", ": elements[0].rect[1]: a number out of range"},
      {R"({"number": 4294967300, "class": "X", "elements": []})", "number: expected a whole number from 0 to 999, found 4294967300"},
      {R"({"number": -1, "class": "X", "elements": []})", "number: expected a whole number from 0 to 999"},
      {R"({"number": 18446744073709551615, "class": "X", "elements": []})", "number: expected a whole number"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,2147483647,1]}]})", "(A).rect[2]: expected a whole number from 0 to 10000"},
      {head + R"({"name": "A", "kind": "label", "rect": [4294967296,0,1,1]}]})", "(A).rect[0]: expected a whole number from -10000 to 10000"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,-10001,1,1]}]})", "(A).rect[1]: expected a whole number"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,-1]}]})", "(A).rect[3]: expected a whole number from 0 to 10000"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,1], "size": 100000}]})", "(A).size: expected a whole number from 0 to 200"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,1], "size": -3}]})", "(A).size: expected a whole number"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,1], "size": 1.5}]})", "(A).size: expected a whole number"},
      {R"({"number": 1, "class": "X", "numbers": {"textSpeed": 1e300}, "elements": []})", "numbers.textSpeed: expected a number from"},
      // Parents come before their children, so there is no cycle.
      {head + R"({"name": "A", "kind": "group", "parent": "A", "rect": [0,0,1,1]}]})", "(A).parent: an element cannot be its own parent"},
      {head + R"({"name": "A", "kind": "group", "parent": "B", "rect": [0,0,1,1]}, {"name": "B", "kind": "group", "parent": "A", "rect": [0,0,1,1]}]})",
       "elements[0] (A).parent: \"B\" is not an element listed before this one"},
      // A place given once: as a rect, in the parent, or by the style.
      {head + R"({"name": "A", "kind": "label"}]})", "(A).rect: expected [x, y, width, height]"},
      {head + R"({"name": "A", "kind": "label", "style": "caption"}]})", "(A).rect: expected [x, y, width, height] in whole pixels (style \"caption\" has no place of its own)"},
      {head + R"({"name": "A", "kind": "label", "at": [0,0,1,1]}]})", "(A).at: \"at\" places an element in its parent"},
      {head + R"({"name": "A", "kind": "label", "parent": "B", "at": [0,0,1,1]}]})", "(A).parent: \"B\" is not an element listed before this one"},
      {head + R"({"name": "G", "kind": "group", "rect": [0,0,9,9]}, {"name": "A", "kind": "label", "parent": "G", "rect": [0,0,1,1], "at": [0,0,1,1]}]})",
       "(A).at: give \"rect\" or \"at\", not both"},
      {head + R"({"name": "G", "kind": "group", "rect": [9000,0,9,9]}, {"name": "A", "kind": "label", "parent": "G", "at": [2000,0,1,1]}]})",
       "(A).at: placed beyond the layout"},
      {head + R"({"name": "G", "kind": "group", "rect": [0,0,9,9]}, {"name": "A", "kind": "label", "parent": "G", "at": [0,0,-1,1]}]})",
       "(A).at[2]: expected a whole number from 0 to 10000"},
      {head + R"({"name": "A", "kind": "label", "rect": [0,0,1,1], "overlay": "yes"}]})", "(A).overlay: expected true or false"},
      // Texts and pictures come from inside the data folder only.
      {R"({"number": 1, "class": "X", "texts": {"textFile": "../../../../etc/hostname"}, "elements": []})",
       "texts.textFile: cannot read ../../../../etc/hostname: \"..\" climbs out of the data folder"},
      {R"({"number": 1, "class": "X", "texts": {"textFile": "/etc/hostname"}, "elements": []})",
       "texts.textFile: cannot read /etc/hostname: an absolute path"},
      {R"({"number": 1, "class": "X", "background": "/etc/x.svg", "elements": []})", "background: an absolute path"},
      {head + R"({"name": "A", "kind": "image", "rect": [0,0,1,1], "picture": "/etc/x.png"}]})", "(A).picture: an absolute path"},
      {head + R"({"name": "A", "kind": "image", "rect": [0,0,1,1], "picture": "art/../../x.png"}]})",
       "(A).picture: \"..\" climbs out of the data folder: \"art/../../x.png\""},
  };
  for (auto& c : cases) {
    std::string err = errorOf(c.json);
    EXPECT_NE(err.find("screens/99_probe.json: "), std::string::npos) << c.json << " -> " << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.json << " -> " << err;
  }
}

// Each value sits on the edge of a range that the fault table crosses: 999 for the number, -10000
// and 10000 for the position, 10000 and 0 for the extent, 200 for the size. The picture
// "art/a..b.svg" has two dots inside a file name, which is not a ".." step and must not be refused
// as one. A refusal would throw out of parse and fail the test.
TEST(ScreenData, ValuesAtTheirLimitsAreTaken) {
  ScreenData d = ScreenCatalog::parse(R"({"number": 999, "class": "X", "numbers": {"a": -1000000, "b": 1e6},
      "elements": [{"name": "A", "kind": "label", "rect": [-10000, 10000, 10000, 0], "size": 200,
                    "picture": "art/a..b.svg"}]})",
                                      "x.json", ".");
  EXPECT_EQ(d.number, 999);
  EXPECT_EQ(d.elements[0].rect.x, -10000);
  EXPECT_EQ(d.elements[0].rect.w, 10000);
  EXPECT_EQ(d.elements[0].fontSize, 200);
  EXPECT_EQ(d.value("a", 0), -1e6);
}

// Where an element sits is written once: a child placed from its parent's corner moves with it,
// and an element of a style with a place of its own (the message's text) may leave out its rect.
TEST(ScreenData, AnElementIsPlacedInItsParentOrByItsStyle) {
  ScreenData d = ScreenCatalog::parse(R"({"number": 9, "class": "X", "elements": [
      {"name": "Card", "kind": "panel", "rect": [32, 36, 656, 284]},
      {"name": "Title", "kind": "label", "parent": "Card", "at": [28, 12, 600, 46]},
      {"name": "Line", "kind": "label", "parent": "Title", "at": [0, 50, 600, 30], "overlay": true},
      {"name": "Said", "kind": "label", "style": "msg"},
      {"name": "Short", "kind": "label", "style": "msg", "rect": [60, 930, 600, 210]}]})",
                                      "x.json", ".");
  EXPECT_EQ(d.element("Title")->rect, (Rect{60, 48, 600, 46}));
  EXPECT_EQ(d.element("Line")->rect, (Rect{60, 98, 600, 30}));
  EXPECT_TRUE(d.element("Line")->overlay);
  EXPECT_FALSE(d.element("Title")->overlay);
  EXPECT_EQ(d.element("Said")->rect, (Rect{60, 930, 600, 290}));
  EXPECT_EQ(d.element("Short")->rect, (Rect{60, 930, 600, 210}));
}

// A story text reached through a link must stay inside the data folder once the link is followed.
TEST(ScreenData, TextLinkedFromOutsideTheDataFolderIsRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("cy_textlink_" + std::to_string(::getpid()));
  fs::create_directories(dir / "data/story");
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // parse reads it. secret.txt lies beside data, not in it.
  std::ofstream(dir / "secret.txt") << "outside";
  std::ofstream(dir / "data/story/real.txt") << "inside";
  fs::create_symlink(dir / "secret.txt", dir / "data/story/out.txt");
  // A relative link target is resolved from the link's own folder, so this one leads to
  // data/story/real.txt. With out.txt it shows that the destination decides, not the mere fact of
  // being a link.
  fs::create_symlink("real.txt", dir / "data/story/alias.txt");
  // The path is pasted into the JSON without escaping, so it must hold no quotes or backslashes.
  auto screen = [](const char* text) {
    return std::string(R"({"number": 1, "class": "X", "texts": {"t": ")") + text + R"("}, "elements": []})";
  };
  std::string data = (dir / "data").string();
  // The good link goes first: it proves that the folder is set up and readable, so the refusal
  // below cannot come from a broken setup.
  EXPECT_EQ(ScreenCatalog::parse(screen("story/alias.txt"), "x.json", data).text("t"), "inside");
  try {
    ScreenCatalog::parse(screen("story/out.txt"), "x.json", data);
    // Reached only when parse returns normally; without it, a link wrongly followed would let the
    // test pass.
    ADD_FAILURE() << "a text outside the data folder was read";
  } catch (const ScreenDataError& e) {
    // what() gives a C string, so STREQ is needed to compare the characters and not the pointers.
    // The whole message is pinned here, including that it names the link and not its target.
    EXPECT_STREQ(e.what(), "x.json: texts.t: cannot read story/out.txt: a link that leads out of the data folder");
  }
  // remove_all deletes links without following them.
  fs::remove_all(dir);
}

TEST(ScreenData, ParsesElementsAndResources) {
  // G is listed before F because a parent must come before its children.
  ScreenData d = ScreenCatalog::parse(R"({"number": 3, "class": "X", "numbers": {"textSpeed": 0.05},
      "lists": {"audios": ["a.mid", "b.mid"]},
      "elements": [{"name": "G", "kind": "group", "rect": [0,0,10,10], "visible": false},
                   {"name": "F", "kind": "input", "parent": "G", "rect": [1,2,3,4], "digits": true}]})",
                                      "x.json", ".");
  // Exact equality holds because both sides are the double nearest to the same decimal text.
  EXPECT_EQ(d.value("textSpeed", 0), 0.05);
  EXPECT_EQ(d.list("audios").size(), 2u);
  // Stops the test here on a wrong count, since the lines below index both elements.
  ASSERT_EQ(d.elements.size(), 2u);
  EXPECT_EQ(d.elements[1].parent, "G");
  EXPECT_TRUE(d.elements[1].digitsOnly);
  // The rect is written as x, y, width, height, so [1,2,3,4] gives a height of 4.
  EXPECT_EQ(d.elements[1].rect.h, 4);
  EXPECT_FALSE(d.elements[0].visible);
}

}  // namespace
}  // namespace cy
