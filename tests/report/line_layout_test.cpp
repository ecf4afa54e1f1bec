// How a text box's lines are broken and placed, whatever measures them.
#include "report/line_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

// Every character one unit wide.
double Characters(std::string_view text) { return static_cast<double>(text.size()); }

TEST(WrapWords, BreaksBetweenWordsWhereTheNextWouldNotFit) {
  struct Case {
    const char* name;
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  // With one unit per character, width is the character count. "one two" is 7 and fits in 7, but
  // "one two three" is 13, so "three" moves down. In "address: " the trailing space is not
  // measured, so 8 is enough.
  const Case cases[] = {
      {"fits on one line", "one two", 7, {"one two"}},
      {"breaks before the word that overflows", "one two three", 7, {"one two", "three"}},
      {"a word wider than the box stands alone", "a enormous b", 4, {"a", "enormous", "b"}},
      {"the spaces at a break are dropped", "one   two  ", 4, {"one", "two"}},
      {"a trailing space does not make a line overflow", "address: ", 8, {"address:"}},
      {"a line break always breaks", "one\ntwo", 50, {"one", "two"}},
      {"an empty line stays", "one\n\ntwo", 50, {"one", "", "two"}},
      {"leading spaces of a paragraph stay", "  one", 50, {"  one"}},
      {"an empty text is one empty line", "", 50, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapWords(c.text, c.width, &Characters), c.lines);
  }
}

TEST(PlaceLines, StacksAlignsAndDropsTheLinesThatDoNotFitWhole) {
  // Each line is {width, height}. With heights of 10 the tops are 0, 10 and 20, so the third line
  // ends at 30.
  const std::vector<LineSize> lines = {{40, 10}, {20, 10}, {30, 10}};
  const auto place = PlaceLines(lines, 100, 25, TextAlign::Left);
  ASSERT_EQ(place.size(), 2u);  // the third would end at 30, below 25
  EXPECT_EQ(place[0].left, 0);
  EXPECT_EQ(place[0].top, 0);
  EXPECT_EQ(place[1].line, 1u);
  EXPECT_EQ(place[1].top, 10);

  // Centred lefts are (100 - width) / 2: (100-40)/2 = 30, (100-20)/2 = 40, (100-30)/2 = 35.
  const auto centred = PlaceLines(lines, 100, 30, TextAlign::Center);
  ASSERT_EQ(centred.size(), 3u);  // the last one ends exactly at the bottom
  EXPECT_EQ(centred[0].left, 30);
  EXPECT_EQ(centred[1].left, 40);
  EXPECT_EQ(centred[2].left, 35);
  EXPECT_EQ(centred[2].top, 20);

  // A height of 4 is below the first line's 10, yet that line is still placed. A box too low for
  // any whole line shows one line, and no lines give no placements.
  const auto low = PlaceLines(lines, 100, 4, TextAlign::Left);
  ASSERT_EQ(low.size(), 1u);  // the first line shows, clipped
  EXPECT_TRUE(PlaceLines({}, 100, 4, TextAlign::Left).empty());
}

}  // namespace
}  // namespace tw
