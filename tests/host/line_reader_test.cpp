/*
 * Feeds strings byte by byte to host::read_bounded_line and compares the lines that come back with
 * a table. The reader is called until it reports the end, so each case also shows that it picks up
 * at the right byte after a line that was too long.
 */
#include "host/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinesCase {
  std::string name;
  std::string input;
  std::vector<std::string> lines;  // "<long>" for a line refused as too long
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const LinesCase& c, std::ostream* out) {
  *out << c.name;
}

class BoundedLines : public testing::TestWithParam<LinesCase> {};

constexpr std::size_t bound = 5;

TEST_P(BoundedLines, AreReadWithinTheBound) {
  const LinesCase& c = GetParam();
  std::size_t at = 0;
  // The cast keeps bytes above 127 from turning negative, where they could be confused with the -1
  // that marks the end of input.
  const host::NextByte input = [&] {
    return at < c.input.size() ? static_cast<unsigned char>(c.input[at++]) : -1;
  };
  std::vector<std::string> lines;
  for (host::BoundedLine line = host::read_bounded_line(input, bound); !line.ended;
       line = host::read_bounded_line(input, bound)) {
    // Holds for refused lines too: their text may not grow past the bound either.
    EXPECT_LE(line.text.size(), bound);
    lines.push_back(line.too_long ? "<long>" : line.text);
  }
  EXPECT_EQ(lines, c.lines);
}

// A carriage return before the line end does not count towards the bound, so "12345\r\n" still
// fits in 5. A refused line yields one "<long>" however long it is, and the next line is read
// whole.
INSTANTIATE_TEST_SUITE_P(
    Pipe, BoundedLines,
    testing::Values(LinesCase{"Plain", "ab\ncd\n", {"ab", "cd"}},
                    LinesCase{"LastLineWithoutLineEnd", "ab\ncd", {"ab", "cd"}},
                    LinesCase{"EmptyLinesStay", "\n\nx\n", {"", "", "x"}},
                    LinesCase{"CarriageReturnBeforeTheLineEndGoes", "ab\r\ncd\r\n", {"ab", "cd"}},
                    LinesCase{"CarriageReturnInsideStays", "a\rb\n", {"a\rb"}},
                    LinesCase{"JustTheBound", "12345\n12345\r\n", {"12345", "12345"}},
                    LinesCase{"OneByteOver", "123456\nok\n", {"<long>", "ok"}},
                    LinesCase{"LongLineSkippedToItsEnd",
                              std::string(100000, 'x') + "\nnext\n" + std::string(7, 'y'),
                              {"<long>", "next", "<long>"}},
                    LinesCase{"NoLineEndAtAll", std::string(1 << 20, '\0'), {"<long>"}},
                    LinesCase{"NothingAtAll", "", {}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

}  // namespace
