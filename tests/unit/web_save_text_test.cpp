// The browser's save text: what is read back, and what is refused naming the storage and the key.
#include <gtest/gtest.h>

#include "platform/web/web_store.hpp"

namespace cy::web {
namespace {

// A null key marks the case that must be read. In the others the error has to name the offending
// key, so in the fourth case it must say time although the valid power stands before it.
TEST(WebSaveText, ValuesOutside32BitsAreRefusedNamingTheKey) {
  struct Case {
    const char* json;
    const char* key;  // nullptr: accepted
  } cases[] = {
      {R"({"money": 2147483647, "power": -2147483648})", nullptr},
      {R"({"money": 4294967303})", "money"},
      {R"({"money": 18446744073709551615})", "money"},  // would read back as -1
      {R"({"power": 5, "time": -2147483649})", "time"},
      {R"({"money": 1.5})", "money"},
      {R"({"money": "12"})", "money"},
      {R"({"money": null})", "money"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::map<std::string, int32_t> out;
    std::string error;
    bool ok = parseSave(c.json, out, error);
    if (!c.key) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(out, (std::map<std::string, int32_t>{{"money", 2147483647}, {"power", -2147483648}}));
      // The same map is source and target. That works because formatSave has finished its text
      // before parseSave is entered.
      EXPECT_EQ(parseSave(formatSave(out), out, error), true);
      continue;
    }
    EXPECT_FALSE(ok);
    // A refusal leaves no partial result, so even the valid power of the fourth case must not show
    // up in the map.
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find(std::string("key \"") + c.key + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(kSaveKey), std::string::npos) << error;
  }
}

// Hints go in as the second argument of formatSave and come back through the four-argument
// parseSave, apart from the number map. They are stored under ~told, where a list entry that is
// not a text fails the parse.
TEST(WebSaveText, HintsToldTravelBesideTheKeysAndAreNoKey) {
  std::map<std::string, int32_t> values{{"money", 5}};
  std::string text = formatSave(values, {"hint.eat", "hint.mood"});
  std::map<std::string, int32_t> out;
  std::vector<std::string> told;
  std::string error;
  ASSERT_TRUE(parseSave(text, out, told, error)) << error;
  EXPECT_EQ(out, values);
  EXPECT_EQ(told, (std::vector<std::string>{"hint.eat", "hint.mood"}));
  EXPECT_EQ(formatSave(values, {}), formatSave(values)) << "a save with nothing told reads as before";
  EXPECT_FALSE(parseSave(R"({"money": 5, "~told": [1]})", out, told, error));
  EXPECT_NE(error.find("~told"), std::string::npos) << error;
}

TEST(WebSaveText, SideValuesTravelBesideTheKeysAndAreChecked) {
  SaveText save{{{"money", 5}}, {"hint.eat"}, {{"turn.money", -7}, {"ending.3", 2147483647}}};
  SaveText out;
  std::string error;
  ASSERT_TRUE(parseSave(formatSave(save), out, error)) << error;
  EXPECT_EQ(out.values, save.values);
  EXPECT_EQ(out.told, save.told);
  EXPECT_EQ(out.side, save.side);
  for (const char* bad : {R"({"money": 5, "~side": [1]})", R"({"money": 5, "~side": {"turn.money": 1.5}})",
                          R"({"money": 5, "~side": {"turn.money": 4294967296}})"}) {
    EXPECT_FALSE(parseSave(bad, out, error)) << bad;
    EXPECT_NE(error.find("~side"), std::string::npos) << error;
    EXPECT_TRUE(out.values.empty() && out.side.empty()) << bad;
  }
}

// The last text is valid in its syntax, but 1e400 is beyond the range of a double, so it is
// refused too.
TEST(WebSaveText, TextThatIsNotAnObjectIsRefused) {
  for (const char* json : {"[1, 2]", "not json", "12", R"({"money": 1e400})"}) {
    std::map<std::string, int32_t> out;
    std::string error;
    EXPECT_FALSE(parseSave(json, out, error)) << json;
    EXPECT_NE(error.find(kSaveKey), std::string::npos) << error;
  }
  // The map starts with a stale entry to prove that an empty text clears it.
  std::map<std::string, int32_t> out{{"x", 1}};
  std::string error;
  EXPECT_TRUE(parseSave("", out, error)) << "no save yet is an empty one";
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace cy::web
