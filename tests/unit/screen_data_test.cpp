// Faulty screen data is refused with the file and the field named.
#include <gtest/gtest.h>

#include "platform/screen_data.hpp"

namespace cy {
namespace {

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
      {head + R"({"name": "A", "kind": "button", "rect": [0,0,1,1], "nav": "sw99"}]})", "unknown navigation component"},
      {head + R"({"name": "A", "kind": "button", "rect": [0,0,1,1], "onClick": {"hide": ["Z"]}}]})",
       "(A).onClick: no element named \"Z\""},
      {R"({"number": 1, "class": "X", "texts": {"textFile": "nowhere.txt"}, "elements": []})",
       "texts.textFile: cannot read nowhere.txt"},
  };
  for (auto& c : cases) {
    std::string err = errorOf(c.json);
    EXPECT_NE(err.find("screens/99_probe.json: "), std::string::npos) << c.json << " -> " << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.json << " -> " << err;
  }
}

TEST(ScreenData, ParsesElementsAndResources) {
  ScreenData d = ScreenCatalog::parse(R"({"number": 3, "class": "X", "numbers": {"textSpeed": 0.05},
      "lists": {"audios": ["a.mid", "b.mid"]},
      "elements": [{"name": "G", "kind": "group", "rect": [0,0,10,10], "visible": false},
                   {"name": "F", "kind": "input", "parent": "G", "rect": [1,2,3,4], "digits": true}]})",
                                      "x.json", ".");
  EXPECT_EQ(d.value("textSpeed", 0), 0.05);
  EXPECT_EQ(d.list("audios").size(), 2u);
  ASSERT_EQ(d.elements.size(), 2u);
  EXPECT_EQ(d.elements[1].parent, "G");
  EXPECT_TRUE(d.elements[1].digitsOnly);
  EXPECT_EQ(d.elements[1].rect.h, 4);
  EXPECT_FALSE(d.elements[0].visible);
}

}  // namespace
}  // namespace cy
