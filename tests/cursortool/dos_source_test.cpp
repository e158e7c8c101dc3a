// DOS source through qvcursor: the languages by their extensions, the driver's layout, the
// note of a missing hot spot and the choice among several cursors.
#include <algorithm>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

using DosSource = ToolTest;

// Lets binary or text output be searched as a string; zero bytes are kept because the length comes
// from the iterators.
std::string text_of(const cursor::Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Written by its extension in the layout asked for, read back as the same cursor.
TEST_F(DosSource, EachLanguageByItsExtensionInBothLayouts) {
  // The hot spot's x and y differ and neither is 0, so swapped or missing values are noticed.
  cursor::Shape arrow = shape_of({"#", "##", "#*#", "#**#", "####"}, {1, 2});
  write_record("ARROW.M", arrow);
  struct Case {
    std::string file;
    std::string layout;
    std::string holds;  // what the layout writes
  };
  // The record layout has 34 words, two for the hot spot and 32 for the masks, which makes the 68
  // bytes. The driver layout has the 32 mask words alone and gives the hot spot as separate
  // constants, counted from 0.
  for (const Case& c : std::vector<Case>{{"arrow.c", "record", "arrow_cursor[34]"},
                                         {"arrow.h", "driver", "arrow_masks[32]"},
                                         {"arrow.asm", "driver", "arrow_HOT_X equ 1"},
                                         {"arrow.pas", "record", "array[0..33] of word"},
                                         {"arrow.pp", "driver", "array[0..31] of word"},
                                         {"arrow.bas", "driver", "arrow.HOTX% = 1"}}) {
    auto written = run({"convert", path("ARROW.M"), path(c.file), "--layout", c.layout});
    ASSERT_EQ(written.status, 0) << c.file << ": " << written.err;
    EXPECT_NE(text_of(folder.read(c.file)).find(c.holds), std::string::npos) << c.file;
    EXPECT_EQ(read_back(c.file), arrow) << c.file;
    // Silence proves that the hot spot was found in the source, since a file without one brings a
    // note.
    EXPECT_EQ(run({"show", path(c.file)}).err, "") << c.file;
  }
}

TEST_F(DosSource, MasksWithoutAHotSpotSayWhatStandsForIt) {
  std::string masks = "unsigned short masks[32] = {";
  for (int i = 0; i < 32; ++i) {
    // The first 16 words are the screen mask and the next 16 the cursor mask; the last word goes
    // without a comma.
    masks += i < 16 ? "0x3FFF, " : i == 31 ? "0" : "0x8000, ";
  }
  masks += "};\n";
  folder.write("masks.c", {masks.begin(), masks.end()});
  const std::string note = "qvcursor: " + path("masks.c") +
                           ": no hot spot in the file: column 1, row 1 (--hot COL,ROW sets one)\n";
  auto shown = run({"show", path("masks.c")});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.err, note);
  EXPECT_NE(shown.out.find("hot spot: column 1, row 1 (x 0, y 0)"), std::string::npos);
  // With --hot given nothing has to be assumed, so the note disappears. Column 4, row 2 is stored
  // as x 3, y 1.
  auto converted = run({"convert", path("masks.c"), path("MASKS.M"), "--hot", "4,2"});
  EXPECT_EQ(converted.status, 0);
  EXPECT_EQ(converted.err, "");
  EXPECT_EQ(read_back("MASKS.M").hot_spot, (cursor::HotSpot{3, 1}));
}

TEST_F(DosSource, SeveralCursorsNeedIndex) {
  std::string text = "10 DATA 1, 2\n20 DATA ";
  for (int i = 0; i < 32; ++i) {
    text += i == 0 ? "&HFFFF" : ", &HFFFF";
  }
  text += "\n30 GOSUB 100\n40 DATA 3, 4\n50 DATA ";
  for (int i = 0; i < 32; ++i) {
    text += i == 0 ? "0" : ", 0";
  }
  text += "\n";
  folder.write("two.bas", {text.begin(), text.end()});
  auto refused = run({"show", path("two.bas")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "qvcursor: " + path("two.bas") +
                             ": 2 cursors in the file: 1 line 10 (34 words, line 1), 2 line 40 "
                             "(34 words, line 4); --index N picks one\n");
  auto second = run({"convert", path("two.bas"), path("TWO.M"), "--index", "2"});
  ASSERT_EQ(second.status, 0) << second.err;
  cursor::Shape expected;
  expected.hot_spot = {3, 4};
  // The second cursor's words after 3 and 4 are all 0, so the screen mask is set to zeros
  // explicitly.
  expected.screen_mask = {};
  EXPECT_EQ(read_back("TWO.M"), expected);
}

// NAME.COM is the DOS test program, the record patched in where it installs it from.
TEST_F(DosSource, ComIsTheTestProgramWithTheRecordInIt) {
  // One coordinate is negative and the other past the picture, so the signed words must be patched
  // in unchanged.
  cursor::Shape arrow = shape_of({"#", "##", "#*#", "####"}, {-2, 17});
  write_record("ARROW.M", arrow);
  ASSERT_EQ(run({"convert", path("ARROW.M"), path("ARROW.COM")}).status, 0);
  cursor::Bytes program = folder.read("ARROW.COM");
  cursor::Record record = cursor::to_record(arrow);
  // The name fills bytes 2 to 9 and the record bytes 10 to 77. The size is asserted first because
  // the iterators below would otherwise run past the end.
  ASSERT_GT(program.size(), 78U);
  EXPECT_EQ(text_of({program.begin() + 2, program.begin() + 10}), "QVCURSOR");
  EXPECT_TRUE(std::equal(record.begin(), record.end(), program.begin() + 10));
  EXPECT_TRUE(
      run({"show", path("ARROW.COM")}).out.starts_with(path("ARROW.COM") + ": DOS test program\n"));
}

}  // namespace
