#pragma once
// The endings collection: every ending a game can come to, which of them this device has seen
// and on what day, and the screen that lists them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.hpp"

namespace cy {

// One ending: a career row of either table (the same text stands in both), a love ending, or
// what the last page says of the rival.
struct EndingEntry {
  enum class Group { Career, Love, Rival };
  std::string id;  // remembered beside the keys as "ending.<id>" = the day first reached
  Group group;
  bool signedUp;     // career rows: of the table for a player signed with the agency
  std::string text;  // as the ending screen shows it
  int page;          // the collection's page, 0 to kCollectionPages - 1
  std::string title, tag, hint, picture;
};

inline constexpr int kCollectionPages = 6;
inline constexpr int kCollectionRows = 6;  // entries a page holds at most

// The 4 career rows of a player who never signed, the 18 of one who did, the 6 love endings,
// the closing line and the 3 lines of the rival's page, in the collection's order.
const std::vector<EndingEntry>& endingEntries();
// The heading of a page of the collection.
std::string_view collectionPage(int page);

// The entry the ending screen shows with this text (for a career row, of that table); null
// when none.
const EndingEntry* findEnding(EndingEntry::Group group, std::string_view text, bool signedUp = false);

// The side value of an entry: the day it was first reached as yyyymmdd, absent before.
std::string endingSide(const EndingEntry& e);
// Remembers an ending as reached today, unless it was reached before.
void recordEnding(SaveStore& store, const EndingEntry& e, int32_t today);
int reachedEndings(const SaveStore& store);
// "2025年9月1日"; "" for a value that is no day.
std::string dayText(int32_t yyyymmdd);

// Screen 32: the collection, a page at a time, with the count reached.
class Shoucangmain : public Behaviour {
 public:
  explicit Shoucangmain(Context& cx);
  void opened() override;

  Element& CountText;
  Element& PageTitle;
  Element& PageText;
  Element& ShangyiyeButton;
  Element& XiayiyeButton;
  Element& FanhuiButton;
  int page = 0;

 private:
  struct Row {
    Element *card, *dim, *picture, *title, *tag, *line;
  };
  void showPage(int p);

  Context& cx_;
  std::vector<Row> rows_;
};

}  // namespace cy
