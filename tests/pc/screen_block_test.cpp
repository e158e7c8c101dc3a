/*
 * Checks the comparison of a block of screen rows with expected text: the exact failure message,
 * which lists the rows shown and then the rows expected with the differing ones marked, and a
 * plain match.
 */
#include "support/screen_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/video.h"

namespace {

struct MismatchCase {
  std::string name;
  std::vector<std::string> expected;
  std::string message;  // the whole text after the first line
};

// A failing comparison names the differing rows, so a long block's fault is found at a glance.
TEST(ScreenBlock, MismatchMarksTheRowsThatDiffer) {
  pc::Video video;
  video.put_text(3, 5, "one", 0x07);
  video.put_text(4, 5, "two", 0x07);
  video.put_text(5, 5, "six", 0x07);
  // The longest expected row sets the width compared: "one." makes it 4, so the shorter rows are
  // padded with a blank, and only as many screen rows are read as are expected.
  const std::vector<MismatchCase> cases = {
      {"middle row",
       {"one", "too", "six"},
       "  |one|\n> |two|\n  |six|\ninstead of\n  |one|\n> |too|\n  |six|\n"},
      {"first and last rows",
       {"ONE", "two", "sit"},
       "> |one|\n  |two|\n> |six|\ninstead of\n> |ONE|\n  |two|\n> |sit|\n"},
      {"trailing blank", {"one.", "two"}, "> |one |\n  |two |\ninstead of\n> |one.|\n  |two |\n"},
  };
  for (const MismatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::AssertionResult result = testing_support::block_shows(video, 3, 5, c.expected);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message(), "the block at row 3, column 5 shows\n" + c.message +
                                    "(\">\" marks the rows that differ)\n");
  }
}

// The empty second row is padded to two blanks and matches the untouched screen row.
TEST(ScreenBlock, MatchingBlockPasses) {
  pc::Video video;
  video.put_text(1, 1, "ab", 0x07);
  EXPECT_TRUE(testing_support::block_shows(video, 1, 1, {"ab", ""}));
}

}  // namespace
