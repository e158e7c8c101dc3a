/*
 * Pins down the text and graphics screen of pc::Video: which modes and widths an adapter takes,
 * how printing wraps and scrolls, how pixels are fitted and clipped, and what a refused call
 * leaves untouched. Tests drive a Video through its setters and read it back through text_rows(),
 * cell(), pixel() and the cursor. Rows and columns count from 1 in Video's calls, but text_rows()
 * is a vector, so screen row 25 is index 24. The generation counter ties the tests together: it
 * must grow when the visible screen changes and stay put when a call is refused or draws nothing.
 */
#include "pc/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "pc/dos/error_numbers.h"

namespace {

using pc::Adapter;
using pc::Video;

// The modes list must be complete, since the test takes a number missing from it as one the
// adapter has to refuse.
struct AdapterModes {
  Adapter adapter;
  std::vector<int> modes;
};

TEST(VideoModes, EachAdapterHasExactlyItsModes) {
  const std::vector<AdapterModes> cases = {
      {Adapter::cga, {0, 1, 2}},
      {Adapter::ega, {0, 1, 2, 7, 8, 9, 10}},
      {Adapter::vga, {0, 1, 2, 7, 8, 9, 10, 11, 12, 13}},
      {Adapter::hercules, {0, 3}},
  };
  for (const AdapterModes& c : cases) {
    Video video(c.adapter);
    // The range goes past both ends of the mode numbers and over the gap from 4 to 6, so unknown
    // numbers are tried along with modes of other adapters.
    for (int mode = -1; mode <= 20; ++mode) {
      const bool expected = std::find(c.modes.begin(), c.modes.end(), mode) != c.modes.end();
      SCOPED_TRACE("adapter " + std::to_string(static_cast<int>(c.adapter)) + " mode " +
                   std::to_string(mode));
      EXPECT_EQ(video.has_mode(mode), expected);
      EXPECT_EQ(video.set_mode(mode),
                expected ? pc::error::none : pc::error::illegal_function_call);
      // After a refusal the mode is still the one set earlier in the loop, so there is nothing to
      // compare with this number.
      if (expected) {
        EXPECT_EQ(video.mode().screen_mode, mode);
      }
    }
  }
}

// In the rows below, columns times cell width gives the pixel width, and rows times cell height
// the pixel height: mode 12 has 80 x 8 = 640 and 30 x 16 = 480. Mode 3 is the exception in height:
// 25 rows of 14 make 350, but the screen has 348 lines, so the last text row is two lines short.
struct ModeGeometry {
  int mode;
  int width_px;
  int height_px;
  int colours;
  int columns;
  int rows;
  int cell_width_px;
  int cell_height_px;
};

TEST(VideoModes, ModeTableGivesPixelsColoursGridAndCell) {
  const std::vector<ModeGeometry> cases = {
      {1, 320, 200, 4, 40, 25, 8, 8},    {2, 640, 200, 2, 80, 25, 8, 8},
      {3, 720, 348, 2, 80, 25, 9, 14},   {7, 320, 200, 16, 40, 25, 8, 8},
      {8, 640, 200, 16, 80, 25, 8, 8},   {9, 640, 350, 16, 80, 25, 8, 14},
      {10, 640, 350, 2, 80, 25, 8, 14},  {11, 640, 480, 2, 80, 30, 8, 16},
      {12, 640, 480, 16, 80, 30, 8, 16}, {13, 320, 200, 256, 40, 25, 8, 8},
  };
  for (const ModeGeometry& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    const pc::ModeInfo* info = pc::find_mode(c.mode);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->graphics);
    EXPECT_EQ(info->width_px, c.width_px);
    EXPECT_EQ(info->height_px, c.height_px);
    EXPECT_EQ(info->colours, c.colours);
    EXPECT_EQ(info->text_columns, c.columns);
    EXPECT_EQ(info->text_rows, c.rows);
    EXPECT_EQ(info->cell_width_px, c.cell_width_px);
    EXPECT_EQ(info->cell_height_px, c.cell_height_px);
  }
  const pc::ModeInfo* text = pc::find_mode(0);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->graphics);
  EXPECT_EQ(text->text_columns, 80);
  EXPECT_EQ(text->text_rows, 25);
  for (const int missing : {-1, 4, 5, 6, 14, 255}) {
    EXPECT_EQ(pc::find_mode(missing), nullptr) << missing;
  }
}

}  // namespace

namespace {

// Rows 1.. of the screen as text, to compare with expected rows written in a test.
std::vector<std::string> first_rows(const Video& video, std::size_t count) {
  std::vector<std::string> rows = video.text_rows();
  // Cuts the local list only. A count above the screen's rows would pad it with empty strings,
  // which look like blank rows.
  rows.resize(count);
  return rows;
}

TEST(VideoModes, RefusedModeLeavesScreenCursorAndModeAlone) {
  Video video(Adapter::cga);
  ASSERT_EQ(video.set_mode(1), 0);
  video.set_pixel(10, 10, 3);
  ASSERT_EQ(video.locate(3, 5), 0);
  video.print("kept", false);
  // Taken after the setup, so any growth seen at the end must come from the refused modes.
  const std::uint64_t generation = video.generation();

  for (const int mode : {3, 7, 12, 13, 99}) {
    EXPECT_EQ(video.set_mode(mode), pc::error::illegal_function_call) << mode;
  }
  EXPECT_EQ(video.mode().screen_mode, 1);
  EXPECT_EQ(video.columns(), 40);
  EXPECT_EQ(video.pixel(10, 10), 3);
  EXPECT_EQ(video.text_rows()[2], "    kept");
  EXPECT_EQ(video.cursor_row(), 3);
  // "kept" starts in column 5 and is four characters long, so the cursor rests in column 9.
  EXPECT_EQ(video.cursor_column(), 9);
  EXPECT_EQ(video.generation(), generation);
}

TEST(VideoModes, SetModeClearsTextAndPixelsAndHomesCursor) {
  Video video;
  ASSERT_EQ(video.set_mode(12), 0);
  video.set_pixel(639, 479, 9);
  ASSERT_EQ(video.locate(30, 70), 0);
  video.print("bottom", false);
  ASSERT_EQ(video.set_mode(12), 0);  // the same mode again still clears
  EXPECT_EQ(video.pixel(639, 479), 0);
  EXPECT_EQ(video.text_rows()[29], "");
  EXPECT_EQ(video.cursor_row(), 1);
  EXPECT_EQ(video.cursor_column(), 1);
  // Leaving a 30-row mode must also bring back the 25 rows of text mode, where a pixel reads as 0.
  ASSERT_EQ(video.set_mode(0), 0);
  EXPECT_EQ(video.rows(), 25);
  EXPECT_EQ(video.columns(), 80);
  EXPECT_EQ(video.pixel(0, 0), 0);
}

// columns_after is checked for refused widths too: it is then the width the mode started with,
// such as 80 in mode 0 after a request for 60.
struct WidthCase {
  int mode;
  int columns;
  int expected_error;
  int columns_after;
};

TEST(VideoWidth, TextTakesFortyOrEightyGraphicsOnlyTheirOwn) {
  const std::vector<WidthCase> cases = {
      {0, 40, 0, 40},  {0, 80, 0, 80},  {0, 0, 5, 80},   {0, 60, 5, 80}, {0, -80, 5, 80},
      {1, 40, 0, 40},  {1, 80, 5, 40},  {2, 80, 0, 80},  {2, 40, 5, 80}, {13, 40, 0, 40},
      {13, 80, 5, 40}, {12, 80, 0, 80}, {12, 40, 5, 80}, {7, 40, 0, 40}, {9, 132, 5, 80},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " width " + std::to_string(c.columns));
    Video video;
    ASSERT_EQ(video.set_mode(c.mode), 0);
    EXPECT_EQ(video.set_width(c.columns), c.expected_error);
    EXPECT_EQ(video.columns(), c.columns_after);
  }
}

TEST(VideoWidth, ChangingTheWidthClearsKeepingItDoesNot) {
  Video video;
  video.print("text", true);
  // Asking for the width already in use must keep both the text and the cursor, which the line end
  // has moved to row 2.
  ASSERT_EQ(video.set_width(80), 0);
  EXPECT_EQ(video.text_rows()[0], "text");
  EXPECT_EQ(video.cursor_row(), 2);
  ASSERT_EQ(video.set_width(40), 0);
  EXPECT_EQ(video.text_rows()[0], "");
  EXPECT_EQ(video.cursor_row(), 1);
  video.print(std::string(41, 'x'), false);  // 40 columns now: one character wraps
  EXPECT_EQ(video.text_rows()[1], "x");
  // Setting mode 0 again goes back to 80 columns instead of keeping the 40 chosen by set_width.
  ASSERT_EQ(video.set_mode(0), 0);
  EXPECT_EQ(video.columns(), 80);
}

struct ColourCase {
  int foreground;
  int background;
  int expected_error;
};

TEST(VideoColours, ForegroundUpToFifteenBackgroundUpToSeven) {
  const std::vector<ColourCase> cases = {
      {0, 0, 0}, {15, 7, 0}, {14, 1, 0}, {16, 0, 5}, {-1, 0, 5}, {7, 8, 5}, {7, -1, 5},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.foreground) + " on " + std::to_string(c.background));
    Video video;
    // Starts from a pair that differs from the refused rows in both halves, so a call that stored
    // the valid half before refusing the other would show up.
    ASSERT_EQ(video.set_colours(4, 2), 0);
    EXPECT_EQ(video.set_colours(c.foreground, c.background), c.expected_error);
    // The attribute holds the foreground in its low four bits and the background from bit 4 up: 14
    // on 1 gives 0x1E, and the starting pair 4 on 2 gives 0x24, which a refusal must leave in
    // place.
    const int expected = c.expected_error == 0 ? c.foreground | (c.background << 4) : 0x24;
    EXPECT_EQ(video.attribute(), expected);
    video.print("A", false);
    EXPECT_EQ(video.cell(1, 1).attribute, expected);
  }
}

TEST(VideoColours, ClearFillsWithTheCurrentColours) {
  Video video;
  ASSERT_EQ(video.set_colours(14, 1), 0);
  video.clear();
  EXPECT_EQ(video.cell(1, 1), (pc::Cell{' ', 0x1E}));
  EXPECT_EQ(video.cell(25, 80), (pc::Cell{' ', 0x1E}));
}

TEST(VideoText, PrintWrapsAtTheRightEdgeAndLineEndGoesToTheNextLine) {
  Video video;
  ASSERT_EQ(video.locate(2, 78), 0);
  // Columns 78 to 80 take "abc", and "de" goes on in row 3, which leaves the cursor in column 3.
  video.print("abcde", false);
  EXPECT_EQ(first_rows(video, 3),
            (std::vector<std::string>{"", std::string(77, ' ') + "abc", "de"}));
  EXPECT_EQ(video.cursor_row(), 3);
  EXPECT_EQ(video.cursor_column(), 3);
  video.print("", true);
  EXPECT_EQ(video.cursor_row(), 4);
  EXPECT_EQ(video.cursor_column(), 1);
}

TEST(VideoText, AFullRowThenLineEndMovesOneLineOnly) {
  Video video;
  // Exactly 80 characters fill the row without moving on yet. If the wrap happened at once, the
  // line end would add a second move and leave an empty row before "next".
  video.print(std::string(80, '-'), true);
  video.print("next", true);
  EXPECT_EQ(first_rows(video, 3), (std::vector<std::string>{std::string(80, '-'), "next", ""}));
}

TEST(VideoText, WritingTheBottomRightCellDoesNotScrollUntilMoreComes) {
  Video video;
  video.print("top", false);
  ASSERT_EQ(video.locate(25, 80), 0);
  video.print("Z", false);
  EXPECT_EQ(video.text_rows()[0], "top");
  EXPECT_EQ(video.text_rows()[24], std::string(79, ' ') + "Z");
  video.print("!", false);  // now the screen scrolls
  EXPECT_EQ(video.text_rows()[0], "");
  EXPECT_EQ(video.text_rows()[23], std::string(79, ' ') + "Z");
  EXPECT_EQ(video.text_rows()[24], "!");
}

TEST(VideoText, LineEndOnTheBottomRowScrollsInTheCurrentColours) {
  Video video;
  for (int line = 1; line <= 25; ++line) {
    video.print("line " + std::to_string(line), true);
  }
  std::vector<std::string> rows = video.text_rows();
  EXPECT_EQ(rows.front(), "line 2");
  EXPECT_EQ(rows[23], "line 25");
  EXPECT_EQ(rows[24], "");
  EXPECT_EQ(video.cursor_row(), 25);
  ASSERT_EQ(video.set_colours(15, 4), 0);
  video.print("", true);
  // The row that scrolling uncovers takes the current colours, 15 on 4 giving 0x4F, while the rows
  // moved up keep their own.
  EXPECT_EQ(video.cell(25, 1).attribute, 0x4F);
  EXPECT_EQ(video.cell(24, 1).attribute, 0x07);
}

TEST(VideoText, LocateRefusesCellsOffTheScreen) {
  Video video;
  // Forty columns make column 41 a real edge case: the limit has to follow the current width, not
  // the widest one.
  ASSERT_EQ(video.set_width(40), 0);
  for (const auto& [row, column] :
       std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {26, 1}, {1, 41}, {-3, 5}}) {
    EXPECT_EQ(video.locate(row, column), pc::error::illegal_function_call) << row << "," << column;
  }
  EXPECT_EQ(video.locate(25, 40), 0);
  EXPECT_EQ(video.cursor_row(), 25);
  EXPECT_EQ(video.cursor_column(), 40);
}

TEST(VideoText, CharacterAtReadsBackCodesAndZeroOffTheScreen) {
  Video video;
  ASSERT_EQ(video.locate(5, 10), 0);
  // Codes above 0x7F must read back as positive numbers, not sign-extended, and 0x01 is stored as
  // a character like the others.
  video.print("\xC3\xFA\x01", false);
  EXPECT_EQ(video.character_at(5, 10), 0xC3);
  EXPECT_EQ(video.character_at(5, 11), 0xFA);
  EXPECT_EQ(video.character_at(5, 12), 0x01);
  EXPECT_EQ(video.character_at(5, 13), ' ');
  EXPECT_EQ(video.character_at(0, 1), 0);
  EXPECT_EQ(video.character_at(26, 1), 0);
  EXPECT_EQ(video.character_at(1, 81), 0);
  ASSERT_EQ(video.set_width(40), 0);
  EXPECT_EQ(video.character_at(1, 41), 0);
}

TEST(VideoText, PutTextIsClippedAndLeavesTheCursor) {
  Video video;
  video.put_text(3, 78, "ABCDE", 0x1F);
  video.put_text(0, 1, "nowhere", 0x1F);
  video.put_cell(26, 1, pc::Cell{'X', 0x07});
  // A column this large must be clipped without first adding the text's length to it, which would
  // overflow int.
  video.put_text(4, INT_MAX, "far right", 0x1F);
  // Clipping on the left drops characters instead of shifting the text: "abcd" falls on columns -3
  // to 0, so "ef" lands in columns 1 and 2.
  video.put_text(5, -3, "abcdef", 0x1F);
  EXPECT_EQ(video.text_rows()[2], std::string(77, ' ') + "ABC");
  EXPECT_EQ(video.text_rows()[3], "");
  EXPECT_EQ(video.text_rows()[4], "ef");
  EXPECT_EQ(video.cell(3, 80).attribute, 0x1F);
  EXPECT_EQ(video.cursor_row(), 1);
  EXPECT_EQ(video.cursor_column(), 1);
}

TEST(VideoLegend, ShownOnTheLastLineAndPrintingScrollsAboveIt) {
  Video video;
  video.set_key_legend(true);
  EXPECT_TRUE(video.key_legend());
  const std::string legend = video.text_rows()[24];
  EXPECT_EQ(legend.substr(0, 5), "1LIST");
  EXPECT_EQ(video.locate(25, 1), pc::error::illegal_function_call);
  for (int line = 1; line <= 30; ++line) {
    video.print("line " + std::to_string(line), true);
  }
  std::vector<std::string> rows = video.text_rows();
  EXPECT_EQ(rows[22], "line 30");
  EXPECT_EQ(rows[23], "");
  EXPECT_EQ(rows[24], legend);
  video.clear();
  EXPECT_EQ(video.text_rows()[24], legend);

  video.set_key_legend(false);
  EXPECT_EQ(video.text_rows()[24], "");
  EXPECT_EQ(video.locate(25, 1), 0);
}

TEST(VideoLegend, TurningItOnMovesACursorOffItsLine) {
  Video video;
  ASSERT_EQ(video.locate(25, 3), 0);
  video.set_key_legend(true);
  EXPECT_EQ(video.cursor_row(), 24);
  // The cursor kept column 3 when it moved up to row 24. That is now the last row for printing, so
  // the line end scrolls and "x" is found on row 23.
  video.print("x", true);
  EXPECT_EQ(video.text_rows()[23], "");
  EXPECT_EQ(video.text_rows()[22], "  x");
}

struct PixelCase {
  int mode;
  int colour;
  int stored;
};

TEST(VideoPixels, ColoursAreFittedToTheMode) {
  // Two-colour modes store any colour but 0 as 1, so 7 and -1 both become 1 in mode 2. The others
  // keep only the low bits that fit: in mode 1, with four colours, 5 becomes 1, 4 becomes 0 and -1
  // becomes 3; in mode 13, 256 becomes 0.
  const std::vector<PixelCase> cases = {
      {2, 0, 0},   {2, 1, 1}, {2, 7, 1},      {2, -1, 1},   {11, 255, 1}, {3, 2, 1},
      {10, 3, 1},  {1, 3, 3}, {1, 4, 0},      {1, 5, 1},    {1, -1, 3},   {12, 15, 15},
      {12, 16, 0}, {7, 9, 9}, {13, 200, 200}, {13, 256, 0},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " colour " + std::to_string(c.colour));
    // Mode 3 exists only on the Hercules adapter; the other modes in the table are all found on
    // VGA.
    Video video(c.mode == 3 ? Adapter::hercules : Adapter::vga);
    ASSERT_EQ(video.set_mode(c.mode), 0);
    video.set_pixel(5, 6, c.colour);
    EXPECT_EQ(video.pixel(5, 6), c.stored);
  }
}

TEST(VideoPixels, OutsideTheScreenAndInTextModeNothingIsDrawn) {
  Video video;
  ASSERT_EQ(video.set_mode(1), 0);
  const std::uint64_t before = video.generation();
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {320, 0}, {0, 200}, {100000, 5}}) {
    video.set_pixel(x, y, 3);
    EXPECT_EQ(video.pixel(x, y), 0);
  }
  EXPECT_EQ(video.generation(), before);
  video.set_pixel(319, 199, 2);
  EXPECT_EQ(video.pixel(319, 199), 2);
  EXPECT_GT(video.generation(), before);

  ASSERT_EQ(video.set_mode(0), 0);
  video.set_pixel(1, 1, 1);
  EXPECT_EQ(video.pixel(1, 1), 0);
}

TEST(VideoPixels, ScrollingMovesThePixelsWithTheText) {
  Video video;
  ASSERT_EQ(video.set_mode(2), 0);
  video.set_pixel(3, 8, 1);    // text row 2
  video.set_pixel(3, 199, 1);  // text row 25
  ASSERT_EQ(video.locate(25, 1), 0);
  video.print("", true);
  EXPECT_EQ(video.pixel(3, 0), 1);
  EXPECT_EQ(video.pixel(3, 8), 0);
  EXPECT_EQ(video.pixel(3, 191), 1);
  EXPECT_EQ(video.pixel(3, 199), 0);
}

TEST(VideoDump, ScreenReadsBackAsUtf8RowsWithoutTrailingBlanks) {
  Video video;
  ASSERT_EQ(video.set_width(40), 0);
  video.print("\xDA\xC4\xC4\xBF", true);
  // Code 0x01 has a glyph in code page 437 and comes back as ☺, while the three blanks after the
  // last bar are dropped.
  video.print("\xB3\xFA\x01\xB3   ", true);
  video.print("\xC3\xC4\xC4\xB4 caf\x82", true);
  video.print("\xC0\xC4\xC4\xD9", true);
  std::vector<std::string> rows = video.text_rows();
  ASSERT_EQ(rows.size(), 25U);
  rows.resize(5);
  EXPECT_EQ(rows, (std::vector<std::string>{"┌──┐", "│·☺│", "├──┤ café", "└──┘", ""}));
}

TEST(VideoGeneration, GrowsOnEveryVisibleChange) {
  Video video;
  std::uint64_t last = video.generation();
  // Compares with the last count and then moves it forward, so a call covers only what happened
  // since the call before. It has to be called after each step, or two steps blur into one.
  const auto changed = [&] {
    const bool grew = video.generation() > last;
    last = video.generation();
    return grew;
  };
  video.print("a", false);
  EXPECT_TRUE(changed());
  ASSERT_EQ(video.locate(4, 4), 0);
  // Moving or hiding the cursor counts as a visible change although no cell is different.
  EXPECT_TRUE(changed());
  video.show_cursor(false);
  EXPECT_TRUE(changed());
  video.put_cell(1, 1, pc::Cell{'b', 0x07});
  EXPECT_TRUE(changed());
  video.set_key_legend(true);
  EXPECT_TRUE(changed());
  video.clear();
  EXPECT_TRUE(changed());
  EXPECT_NE(video.set_mode(99), 0);
  EXPECT_FALSE(changed());
  EXPECT_NE(video.set_colours(99, 0), 0);
  EXPECT_FALSE(changed());
}

}  // namespace
