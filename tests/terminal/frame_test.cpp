#include "pc/terminal/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pc/mouse.h"
#include "pc/video.h"

namespace pc::terminal {
namespace {

TEST(Frame, TextCellsGoThroughTheCodePage437Table) {
  Video video;
  video.put_text(2, 5,
                 std::string("\xc3\xfa"
                             "A\x00\xdb",
                             5),
                 0x1e);
  video.put_cell(3, 1, Cell{'x', 0x9c});  // the top bit blinks on a PC; here it is ignored
  const Frame frame = compose_frame(video);
  ASSERT_EQ(frame.rows, 25);
  ASSERT_EQ(frame.columns, 80);
  EXPECT_EQ(frame.at(2, 5), (Glyph{U'\u251c', 14, 1}));
  EXPECT_EQ(frame.at(2, 6), (Glyph{U'\u00b7', 14, 1}));
  EXPECT_EQ(frame.at(2, 7), (Glyph{U'A', 14, 1}));
  EXPECT_EQ(frame.at(2, 8), (Glyph{U' ', 14, 1}));
  EXPECT_EQ(frame.at(2, 9), (Glyph{U'\u2588', 14, 1}));
  EXPECT_EQ(frame.at(3, 1), (Glyph{U'x', 12, 1}));
  EXPECT_EQ(frame.at(1, 1), (Glyph{U' ', 7, 0}));
}

TEST(Frame, CarriesTheTextCursor) {
  Video video;
  ASSERT_EQ(video.locate(7, 33), 0);
  video.show_cursor(false);
  Frame frame = compose_frame(video);
  EXPECT_FALSE(frame.cursor_visible);
  EXPECT_EQ(frame.cursor_row, 7);
  EXPECT_EQ(frame.cursor_column, 33);
  video.show_cursor(true);
  frame = compose_frame(video);
  EXPECT_TRUE(frame.cursor_visible);
}

TEST(Frame, FortyColumnModeHasFortyColumns) {
  Video video;
  ASSERT_EQ(video.set_width(40), 0);
  const Frame frame = compose_frame(video);
  EXPECT_EQ(frame.columns, 40);
  EXPECT_EQ(frame.glyphs.size(), 40U * 25U);
}

struct BlockCase {
  const char* what;
  std::vector<std::pair<int, int>> lit;  // pixels of the cell at row 2, column 3 (8 x 16)
  char32_t expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const BlockCase& c, std::ostream* out) {
  *out << c.what;
}

class QuadrantBlocks : public testing::TestWithParam<BlockCase> {};

// Mode 12 has 8 x 16 pixel cells: the quarters are 4 x 8 each.
TEST_P(QuadrantBlocks, ShowWhichQuartersHoldLitPixels) {
  const BlockCase& c = GetParam();
  Video video;
  ASSERT_EQ(video.set_mode(12), 0);
  for (const auto& [x, y] : c.lit) {
    video.set_pixel(16 + x, 16 + y, 4);
  }
  const Frame frame = compose_frame(video);
  EXPECT_EQ(frame.at(2, 3),
            (Glyph{c.expected, c.lit.empty() ? std::uint8_t{7} : std::uint8_t{4}, 0}));
  // Neighbours see none of it.
  EXPECT_EQ(frame.at(2, 2).character, U' ');
  EXPECT_EQ(frame.at(2, 4).character, U' ');
  EXPECT_EQ(frame.at(1, 3).character, U' ');
  EXPECT_EQ(frame.at(3, 3).character, U' ');
}

std::vector<std::pair<int, int>> rectangle(int left, int top, int width, int height) {
  std::vector<std::pair<int, int>> pixels;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

INSTANTIATE_TEST_SUITE_P(
    Mode12, QuadrantBlocks,
    testing::Values(BlockCase{"nothing lit", {}, U' '},
                    BlockCase{"one pixel top left", {{0, 0}}, U'\u2598'},
                    BlockCase{"last pixel of the top right quarter", {{7, 7}}, U'\u259d'},
                    BlockCase{"first pixel of the bottom left quarter", {{0, 8}}, U'\u2596'},
                    BlockCase{"one pixel bottom right", {{7, 15}}, U'\u2597'},
                    BlockCase{"the top half", rectangle(0, 0, 8, 8), U'\u2580'},
                    BlockCase{"a line across the top", rectangle(0, 0, 8, 1), U'\u2580'},
                    BlockCase{"the bottom half", rectangle(0, 8, 8, 8), U'\u2584'},
                    BlockCase{"the left half", rectangle(0, 0, 4, 16), U'\u258c'},
                    BlockCase{"a line down the right edge", rectangle(7, 0, 1, 16), U'\u2590'},
                    BlockCase{"a falling diagonal", {{0, 0}, {3, 7}, {4, 8}, {7, 15}}, U'\u259a'},
                    BlockCase{"a rising diagonal", {{7, 0}, {0, 15}}, U'\u259e'},
                    BlockCase{"all but bottom right", {{0, 0}, {7, 0}, {0, 15}}, U'\u259b'},
                    BlockCase{"all but bottom left", {{0, 0}, {7, 0}, {7, 15}}, U'\u259c'},
                    BlockCase{"all but top right", {{0, 0}, {0, 15}, {7, 15}}, U'\u2599'},
                    BlockCase{"all but top left", {{7, 0}, {0, 15}, {7, 15}}, U'\u259f'},
                    BlockCase{"the whole cell", rectangle(0, 0, 8, 16), U'\u2588'}));

TEST(Frame, BlockTakesTheColourMostPixelsHaveOnTheCellBackground) {
  Video video;
  ASSERT_EQ(video.set_mode(12), 0);
  ASSERT_EQ(video.set_colours(7, 1), 0);
  video.clear();
  video.set_pixel(0, 0, 2);
  video.set_pixel(1, 0, 14);
  video.set_pixel(2, 0, 14);
  video.set_pixel(0, 15, 2);
  video.set_pixel(1, 15, 14);
  const Frame frame = compose_frame(video);
  EXPECT_EQ(frame.at(1, 1), (Glyph{U'\u258c', 14, 1}));
}

TEST(Frame, TextInAGraphicsModeWinsOverPixels) {
  Video video;
  ASSERT_EQ(video.set_mode(9), 0);
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 14; ++y) {
      video.set_pixel(x, y, 12);
    }
  }
  video.put_text(1, 1, "X", 0x0f);
  video.put_text(1, 2, "\xff", 0x0f);  // a blank of the code page lets the pixels show
  const Frame frame = compose_frame(video);
  EXPECT_EQ(frame.at(1, 1), (Glyph{U'X', 15, 0}));
  EXPECT_EQ(frame.at(1, 2), (Glyph{U'\u2588', 12, 0}));
}

TEST(Frame, PixelsOfTheLastRowOfCellsShowOnHercules) {
  Video video(Adapter::hercules);
  ASSERT_EQ(video.set_mode(3), 0);  // 348 lines: the last row of 9 x 14 cells is cut short
  video.set_pixel(719, 347, 1);
  const Frame frame = compose_frame(video);
  EXPECT_EQ(frame.at(25, 80), (Glyph{U'\u2597', 15, 0}));
}

TEST(Frame, TextModeHasNoBlocks) {
  Video video;
  video.set_pixel(0, 0, 15);
  EXPECT_EQ(compose_frame(video).at(1, 1).character, U' ');
}

// The frame with the pointer: the screen's frame, then show_pointer over it.
Frame with_pointer_shown(const Video& video, const Mouse& mouse) {
  Frame frame = compose_frame(video);
  show_pointer(frame, video, mouse);
  return frame;
}

struct PointerCase {
  const char* what;
  int screen_mode;
  int x_px;  // where the pointer stands (its hot spot)
  int y_px;
  // Expected cells: 1-based row and column, and the glyph there.
  std::vector<std::pair<std::pair<int, int>, Glyph>> cells;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const PointerCase& c, std::ostream* out) {
  *out << c.what;
}

class PointerInFrame : public testing::TestWithParam<PointerCase> {};

// On a screen with "Hot spot" in yellow on blue at row 2, column 3 and a dot grid below it,
// the arrow (hot spot 1,1) keeps text as characters: the character cell under its hot spot
// shows inverted, blank cells under it show its pixels as blocks.
TEST_P(PointerInFrame, TextStaysCharactersTheHotSpotCellInvertsBlanksShowBlocks) {
  const PointerCase& c = GetParam();
  Video video;
  ASSERT_EQ(video.set_mode(c.screen_mode), 0);
  video.put_text(2, 3, "Hot spot", 0x1e);
  video.put_text(4, 3, "\xfa\xfa\xfa", 0x07);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), c.x_px, c.y_px);
  const Frame frame = with_pointer_shown(video, mouse);
  for (const auto& [cell, glyph] : c.cells) {
    EXPECT_EQ(frame.at(cell.first, cell.second), glyph) << cell.first << "," << cell.second;
  }
  mouse.show(false);
  EXPECT_EQ(with_pointer_shown(video, mouse), compose_frame(video)) << "hidden, nothing shows";
}

// Mode 12 has 8 x 16 cells: "Hot spot" fills pixels 16 to 79 of lines 16 to 31.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerInFrame,
    testing::Values(
        PointerCase{"over the 'H': inverted, the tail over the blank below as a block",
                    12,
                    17,
                    20,
                    {{{2, 3}, Glyph{U'H', 1, 6}},
                     {{2, 4}, Glyph{U'o', 14, 1}},
                     {{3, 3}, Glyph{U'\u259d', 15, 0}},
                     {{3, 4}, Glyph{U' ', 7, 0}}}},
        PointerCase{"over the grid's dot: inverted, its background too",
                    12,
                    25,
                    56,
                    {{{4, 4}, Glyph{U'\u00b7', 0, 7}}, {{4, 3}, Glyph{U'\u00b7', 7, 0}}}},
        PointerCase{"over a blank cell: the arrow's tip as blocks, the text beside untouched",
                    12,
                    81,
                    17,
                    {{{2, 11}, Glyph{U'\u2588', 15, 0}},
                     {{2, 10}, Glyph{U't', 14, 1}},
                     {{2, 12}, Glyph{U'\u2596', 15, 0}},
                     {{3, 11}, Glyph{U' ', 7, 0}}}},
        PointerCase{"at the top left corner, part of it off the screen",
                    12,
                    0,
                    0,
                    {{{1, 1}, Glyph{U'\u2588', 15, 0}}, {{2, 1}, Glyph{U' ', 7, 0}}}},
        PointerCase{"in mode 9's 8 x 14 cells, over the 'H'",
                    9,
                    17,
                    16,
                    {{{2, 3}, Glyph{U'H', 1, 6}}, {{3, 3}, Glyph{U'\u259d', 15, 0}}}}));

TEST(PointerInFrame, TextModeInvertsTheCellUnderThePointer) {
  Video video;
  video.put_text(3, 5, "A", 0x1e);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_cell(video.mode(), 3, 5);
  const Frame frame = with_pointer_shown(video, mouse);
  EXPECT_EQ(frame.at(3, 5), (Glyph{U'A', 1, 6}));
  EXPECT_EQ(frame.at(3, 6), (Glyph{U' ', 7, 0}));
}

// A pixel colour of a screen mode, whose number of colours comes from the screen's own mode
// table.
struct PixelColourCase {
  int screen_mode;
  int pixel_colour;
  std::uint8_t expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const PixelColourCase& c, std::ostream* out) {
  *out << "mode " << c.screen_mode << " colour " << c.pixel_colour;
}

class PixelColours : public testing::TestWithParam<PixelColourCase> {};

TEST_P(PixelColours, MapToTextColours) {
  const PixelColourCase& c = GetParam();
  const ModeInfo* mode = find_mode(c.screen_mode);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(text_colour_of_pixel(mode->colours, c.pixel_colour), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, PixelColours,
                         testing::Values(PixelColourCase{2, 1, 15}, PixelColourCase{11, 1, 15},
                                         PixelColourCase{3, 1, 15}, PixelColourCase{10, 1, 15},
                                         PixelColourCase{1, 1, 11}, PixelColourCase{1, 2, 13},
                                         PixelColourCase{1, 3, 15}, PixelColourCase{12, 9, 9},
                                         PixelColourCase{7, 6, 6}, PixelColourCase{13, 4, 4},
                                         PixelColourCase{13, 16, 0}, PixelColourCase{13, 31, 15},
                                         PixelColourCase{13, 24, 7},
                                         PixelColourCase{13, 32, 9},   // bright blue
                                         PixelColourCase{13, 40, 12},  // bright red
                                         PixelColourCase{13, 44, 14},  // bright yellow
                                         PixelColourCase{13, 48, 10},  // bright green
                                         PixelColourCase{13, 120, 2},  // a darker green
                                         PixelColourCase{13, 250, 0}, PixelColourCase{12, 0, 0}));

}  // namespace
}  // namespace pc::terminal
