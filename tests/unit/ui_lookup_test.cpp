// Elements found by name: a remembered lookup never answers for another name.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui.hpp"

namespace cy {
namespace {

TEST(UiLookup, BuiltNamesFindTheirOwnElement) {
  std::string elements;
  for (int i = 0; i < 40; ++i)
    elements += std::string(i ? "," : "") + R"({"name": "Card)" + std::to_string(i) +
                R"(", "kind": "label", "rect": [0, 0, 1, 1]})";
  ScreenData data =
      ScreenCatalog::parse(R"({"number": 9, "class": "X", "elements": [)" + elements + "]}", "x.json", ".");
  Ui ui(data);
  EXPECT_EQ(ui.get("Card0").name(), "Card0");  // a literal, remembered
  // Each built name lives in a temporary, often at the place of the one before.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 40; ++i) {
      std::string name = "Card" + std::to_string(i);
      EXPECT_EQ(ui.get("Card" + std::to_string(i)).name(), name);
      EXPECT_EQ(ui.get(std::string_view(name)).name(), name);
    }
  EXPECT_EQ(ui.get("Card0").name(), "Card0");
  ui.reset();
  EXPECT_EQ(ui.get("Card7").name(), "Card7");
  EXPECT_THROW(ui.get("Card" + std::to_string(40)), ScreenDataError);
}

}  // namespace
}  // namespace cy
