// Where the toast stands: the first of its places that covers none of the screen's words and
// buttons, else the one that covers least.
#include <gtest/gtest.h>

#include "platform/look/compose.hpp"
#include "platform/notice.hpp"

namespace cy::look {
namespace {

TEST(NoticePlace, TheFirstPlaceClearOfTextAndButtons) {
  const Rect low = kNoticePlaces[0], bottom = kNoticePlaces[1], corner = kNoticePlaces[2],
             top = kNoticePlaces[3];
  const Rect backButton{24, 1168, 220, 96};
  const struct {
    std::vector<Rect> taken;
    Rect at;
  } cases[] = {
      {{}, low},
      {{{60, 1051, 400, 40}}, bottom},              // a message's fourth line
      {{{60, 1040, 400, 17}}, bottom},              // within the margin kept around it
      {{{60, 1060, 400, 40}, backButton}, corner},  // a back button in the bottom row
      {{{60, 1060, 400, 40}, backButton, {300, 1180, 300, 40}}, top},
      // Nowhere clear: the place that covers least.
      {{{0, 1000, 720, 280}, {0, 200, 720, 60}}, top},
  };
  for (const auto& c : cases) EXPECT_EQ(noticePlace(c.taken), c.at) << c.taken.size() << " rects taken";
}

}  // namespace
}  // namespace cy::look
