// Where a graphics screen's image sits on the terminal, and which screen pixel a click on it
// reaches.
#include "pc/terminal/image_layout.h"

#include <gtest/gtest.h>

#include <optional>

#include "pc/picture/picture.h"
#include "pc/video.h"

namespace pc::terminal {
namespace {

// The picture of a screen mode: only its size and cells matter here.
picture::Picture picture_of_mode(int screen_mode) {
  Video video(screen_mode == 3 ? Adapter::hercules : Adapter::vga);
  EXPECT_EQ(video.set_mode(screen_mode), 0);
  picture::Picture picture;
  picture.width_px = video.mode().width_px;
  picture.height_px = video.mode().height_px;
  picture.line_repeat = picture.height_px == 200 ? 2 : 1;
  picture.column_repeat = picture.width_px == 320 ? 2 : 1;
  picture.cell_width_px = video.mode().cell_width_px;
  picture.cell_height_px = video.mode().cell_height_px;
  return picture;
}

struct LayoutCase {
  const char* what;
  int screen_mode;
  int terminal_rows;
  int terminal_columns;
  CellSize cell;
  bool fits;
  int scale = 0;
  int across = 0;  // terminal pixels per picture pixel
  int down = 0;
  int image_rows = 0;
  int image_columns = 0;
  int top = 0;
  int left = 0;
  int message_row = 0;
  int message_left = 0;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.what;
}

class Layouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, TakeTheLargestWholeScaleThatLeavesTheLastRowToTheMessageLine) {
  const LayoutCase& c = GetParam();
  const picture::Picture picture = picture_of_mode(c.screen_mode);
  const ModeInfo* mode = find_mode(c.screen_mode);
  ASSERT_NE(mode, nullptr);
  const ImageLayout layout = lay_out_image(c.terminal_rows, c.terminal_columns, c.cell,
                                           mode->text_rows, mode->text_columns, picture);
  EXPECT_EQ(layout.fits, c.fits);
  if (!c.fits) {
    return;
  }
  EXPECT_EQ(layout.scale, c.scale);
  EXPECT_EQ(layout.repeat, (PixelRepeat{c.across, c.down}));
  EXPECT_EQ(layout.rows, c.image_rows);
  EXPECT_EQ(layout.columns, c.image_columns);
  EXPECT_EQ(layout.top, c.top);
  EXPECT_EQ(layout.left, c.left);
  EXPECT_EQ(layout.message_row, c.message_row);
  EXPECT_EQ(layout.message_left, c.message_left);
  EXPECT_LT(layout.top + layout.rows - 1, layout.message_row) << "the image stays above it";
  EXPECT_LE(layout.width_px, 80 * c.cell.width_px);
  EXPECT_LE(layout.width_px, image_side_max_px);
  EXPECT_LE(layout.height_px, image_side_max_px);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layouts,
    testing::Values(
        // 320 x 192 (the message line left out) doubled both ways: 640 x 384, 24 rows of 16.
        LayoutCase{
            "mode 7 on 8 x 16 cells", 7, 25, 80, {8, 16}, true, 1, 2, 2, 24, 80, 0, 0, 24, 20},
        LayoutCase{
            "mode 7 on 10 x 20 cells", 7, 25, 80, {10, 20}, true, 1, 2, 2, 20, 64, 0, 0, 24, 20},
        LayoutCase{"mode 7 on 20 x 40 cells: scale 2",
                   7,
                   25,
                   80,
                   {20, 40},
                   true,
                   2,
                   4,
                   4,
                   20,
                   64,
                   0,
                   0,
                   24,
                   20},
        LayoutCase{"mode 7 one row short on 8 x 16 cells", 7, 24, 80, {8, 16}, false},
        LayoutCase{"mode 7 one row short on 10 x 20 cells",
                   7,
                   24,
                   80,
                   {10, 20},
                   true,
                   1,
                   2,
                   2,
                   20,
                   64,
                   0,
                   0,
                   23,
                   20},
        LayoutCase{"mode 2: 640 x 200, lines doubled",
                   2,
                   25,
                   80,
                   {8, 16},
                   true,
                   1,
                   1,
                   2,
                   24,
                   80,
                   0,
                   0,
                   24,
                   0},
        LayoutCase{
            "mode 9: 640 x 350 as it is", 9, 25, 80, {8, 16}, true, 1, 1, 1, 21, 80, 0, 0, 24, 0},
        LayoutCase{"mode 9 on a larger terminal: centred",
                   9,
                   31,
                   100,
                   {8, 16},
                   true,
                   1,
                   1,
                   1,
                   21,
                   80,
                   3,
                   10,
                   27,
                   10},
        LayoutCase{"mode 12: 30 rows, 640 x 464 on 10 x 20 cells",
                   12,
                   30,
                   80,
                   {10, 20},
                   true,
                   1,
                   1,
                   1,
                   24,
                   64,
                   0,
                   0,
                   29,
                   0},
        LayoutCase{"mode 12 on a 25-row terminal of 10 x 20 cells",
                   12,
                   25,
                   80,
                   {10, 20},
                   true,
                   1,
                   1,
                   1,
                   24,
                   64,
                   0,
                   0,
                   24,
                   0},
        LayoutCase{"Hercules 720 x 348 on 8 x 16 cells: too wide", 3, 25, 80, {8, 16}, false},
        LayoutCase{
            "Hercules on 9 x 18 cells", 3, 25, 80, {9, 18}, true, 1, 1, 1, 19, 80, 0, 0, 24, 0},
        LayoutCase{"cells too small", 7, 25, 80, {6, 13}, false},
        LayoutCase{"a terminal narrower than 80", 7, 25, 79, {10, 20}, false},
        LayoutCase{"no cell size", 7, 25, 80, {0, 0}, false},
        // The image stays within 4096 x 4096 pixels: scale 8 would fill the area, 6 is kept.
        LayoutCase{"mode 7 on the largest cells",
                   7,
                   25,
                   80,
                   {64, 128},
                   true,
                   6,
                   12,
                   12,
                   18,
                   60,
                   0,
                   0,
                   24,
                   20},
        LayoutCase{"mode 12 on the largest cells",
                   12,
                   30,
                   80,
                   {64, 128},
                   true,
                   6,
                   6,
                   6,
                   22,
                   60,
                   0,
                   0,
                   29,
                   0},
        LayoutCase{"cells wider than the largest", 7, 25, 80, {65, 128}, false},
        LayoutCase{"cells of a thousand pixels", 7, 25, 80, {1000, 1000}, false},
        LayoutCase{"cells of ten thousand pixels", 7, 25, 80, {10000, 10000}, false}));

ImageLayout mode_7_on_8_by_16() {
  return lay_out_image(25, 80, CellSize{8, 16}, 25, 40, picture_of_mode(7));
}

struct KeyCase {
  const char* what;
  int row;  // the terminal's 1-based cell
  int column;
  std::optional<Key> expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.what;
}

class ImageKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ImageKeys, ReachThePixelUnderTheCellsCentre) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(key_on_image(mode_7_on_8_by_16(), Key::move(c.row, c.column, 1)), c.expected);
}

// Terminal cells of 8 x 16 over pixels shown 2 x 2: a cell is 4 x 8 picture pixels, its
// centre pixel (2, 4) in it; the screen's cells are 8 x 8.
INSTANTIATE_TEST_SUITE_P(
    Mode7, ImageKeys,
    testing::Values(KeyCase{"the first cell", 1, 1, Key::move_to_pixel(1, 1, 2, 4, 1)},
                    KeyCase{"the last cell of the image", 24, 80,
                            Key::move_to_pixel(24, 40, 318, 188, 1)},
                    KeyCase{"a cell of the grid", 9, 13, Key::move_to_pixel(9, 7, 50, 68, 1)},
                    KeyCase{"the message line, first character", 25, 21, Key::move(25, 1, 1)},
                    KeyCase{"the message line, last character", 25, 60, Key::move(25, 40, 1)},
                    KeyCase{"beside the message line", 25, 20, std::nullopt},
                    KeyCase{"past the message line", 25, 61, std::nullopt},
                    KeyCase{"below the terminal's screen", 26, 1, std::nullopt}));

TEST(ImageKeys, NoneWhenTheImageDoesNotFit) {
  const ImageLayout layout = lay_out_image(25, 80, CellSize{6, 13}, 25, 40, picture_of_mode(7));
  EXPECT_EQ(key_on_image(layout, Key::click(1, 1)), std::nullopt);
}

}  // namespace
}  // namespace pc::terminal
