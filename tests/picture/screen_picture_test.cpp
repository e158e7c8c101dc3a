// The screen as the user sees it, composed once: every pixel of every graphics mode against a
// reference written out here (the mode's pixels, the text cells drawn in as the BIOS draws
// characters, the pointer by the mouse driver's rule over all of it), with the pointer over
// text cells of every kind and at the screen's corners and edges; the text cursor under the
// pointer; and a recomposed rectangle against the whole picture.
#include "pc/picture/screen_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "pc/mouse.h"
#include "pc/picture/font.h"
#include "pc/picture/palette.h"
#include "pc/video.h"

namespace {

using pc::Adapter;
using pc::Mouse;
using pc::PointerShape;
using pc::Video;
using pc::picture::Picture;
using pc::picture::PixelArea;

struct ScreenMode {
  int screen_mode = 0;
  Adapter adapter = Adapter::vga;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const ScreenMode& mode, std::ostream* out) {
  *out << "mode " << mode.screen_mode;
}

const std::vector<ScreenMode> graphics_modes = {
    {1, Adapter::cga},  {2, Adapter::cga},  {3, Adapter::hercules}, {7, Adapter::ega},
    {8, Adapter::ega},  {9, Adapter::ega},  {10, Adapter::ega},     {11, Adapter::vga},
    {12, Adapter::vga}, {13, Adapter::vga},
};

// The cells of the fixture, on text row 3: a character on a background, a blank cell with a
// background colour, the hot-spot grid's dot and branch, a blank cell without background.
constexpr int text_row = 3;
constexpr int letter_column = 2;
constexpr int shaded_column = 3;
constexpr int dot_column = 4;
constexpr int branch_column = 5;
[[maybe_unused]] constexpr int blank_column = 6;  // no case points at it yet

// Pixels that all differ from their neighbours and use the mode's whole colour range, and the
// cells above over them.
void paint_fixture(Video& video) {
  const pc::ModeInfo& mode = video.mode();
  for (int y = 0; y < mode.height_px; ++y) {
    for (int x = 0; x < mode.width_px; ++x) {
      video.set_pixel(x, y, (x * 7 + y * 13 + (x * y) / 5) % mode.colours);
    }
  }
  video.put_cell(text_row, letter_column, pc::Cell{'S', 0x1E});
  video.put_cell(text_row, shaded_column, pc::Cell{' ', 0x70});
  video.put_cell(text_row, dot_column, pc::Cell{250, 0x07});
  video.put_cell(text_row, branch_column, pc::Cell{195, 0x7F});
  video.put_cell(1, 1, pc::Cell{'#', 0x4A});
  video.put_cell(video.rows(), video.columns(), pc::Cell{'@', 0x2C});
  video.show_cursor(false);
}

// What a text colour is in the mode's colour numbers.
int mode_colour(int colours, int colour) {
  switch (colours) {
    case 2:
      return colour == 0 ? 0 : 1;
    case 4:
      return colour % 4;
    default:
      return colour;
  }
}

// The colour number of a pixel before the pointer: the cell's glyph in its colours, or for a
// blank cell the pixel, its background where the pixel is 0.
int reference_screen(const Video& video, int x, int y) {
  const pc::ModeInfo& mode = video.mode();
  const pc::Cell cell = video.cell(y / mode.cell_height_px + 1, x / mode.cell_width_px + 1);
  const int foreground = mode_colour(mode.colours, cell.attribute % 16);
  const int background = mode_colour(mode.colours, (cell.attribute / 16) % 8);
  const bool blank = cell.code == ' ' || cell.code == 0 || cell.code == 255;
  if (!blank) {
    const auto& font = pc::picture::font_of_cell(mode.cell_width_px, mode.cell_height_px);
    return font.ink(cell.code, x % mode.cell_width_px, y % mode.cell_height_px) ? foreground
                                                                                : background;
  }
  const int pixel = video.pixel(x, y);
  return pixel == 0 ? background : pixel;
}

bool bit_of(std::uint16_t row, int bit) {
  return ((row >> bit) & 1U) != 0;
}

// The mouse driver's rule on one pixel, the pointer's column counted in screen pixels.
int reference_pointer(int colours, int colour, std::uint16_t screen_row, std::uint16_t cursor_row,
                      int column) {
  if (colours == 4) {
    const int screen_bits = (bit_of(screen_row, 15 - 2 * column) ? 2 : 0) +
                            (bit_of(screen_row, 14 - 2 * column) ? 1 : 0);
    const int cursor_bits = (bit_of(cursor_row, 15 - 2 * column) ? 2 : 0) +
                            (bit_of(cursor_row, 14 - 2 * column) ? 1 : 0);
    return (colour & screen_bits) ^ cursor_bits;
  }
  const int all_bits = colours - 1;
  const int flipped = colours == 256 ? 0x0F : all_bits;
  const int kept = bit_of(screen_row, 15 - column) ? colour : 0;
  return bit_of(cursor_row, 15 - column) ? kept ^ flipped : kept;
}

struct Spot {
  std::string name;
  bool over_cell = true;
  int column = 0;         // the text cell on text_row the hot spot points at
  double x_fraction = 0;  // else a place on the screen, to its last pixel
  double y_fraction = 0;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const Spot& spot, std::ostream* out) {
  *out << spot.name;
}

const std::vector<Spot> spots = {
    {"OverALetter", true, letter_column},      {"OverABlankWithBackground", true, shaded_column},
    {"OverTheGridDot", true, dot_column},      {"OverTheGridBranch", true, branch_column},
    {"OverABlankCell", true, blank_column},    {"TopLeftCorner", false, 0, 0.0, 0.0},
    {"TopRightCorner", false, 0, 1.0, 0.0},    {"BottomLeftCorner", false, 0, 0.0, 1.0},
    {"BottomRightCorner", false, 0, 1.0, 1.0}, {"TopEdge", false, 0, 0.4, 0.0},
    {"RightEdge", false, 0, 1.0, 0.6},
};

struct NamedShape {
  std::string name;
  PointerShape shape;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const NamedShape& shape, std::ostream* out) {
  *out << shape.name;
}

// Rows of every kind (kept, cleared, flipped, cleared and set), with an odd hot-spot column.
PointerShape mixed_shape() {
  PointerShape shape;
  shape.hot_spot_x = 5;
  shape.hot_spot_y = 6;
  for (std::size_t row = 0; row < 16; ++row) {
    shape.screen_mask.at(row) = static_cast<std::uint16_t>(0xF0F0U ^ (row * 0x1111U));
    shape.cursor_mask.at(row) = static_cast<std::uint16_t>(0x8001U | (0x0300U >> (row % 8)));
  }
  return shape;
}

const std::vector<NamedShape> shapes = {{"Arrow", pc::arrow_pointer_shape()},
                                        {"Mixed", mixed_shape()}};

using ComposeCase = std::tuple<ScreenMode, NamedShape, Spot>;

class ComposedScreen : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposedScreen, IsTheCellsDrawnIntoThePixelsWithThePointerOverAll) {
  const auto& [screen_mode, named, spot] = GetParam();
  Video video(screen_mode.adapter);
  ASSERT_EQ(video.set_mode(screen_mode.screen_mode), 0);
  paint_fixture(video);
  const pc::ModeInfo& mode = video.mode();
  int x_px = static_cast<int>(spot.x_fraction * (mode.width_px - 1));
  int y_px = static_cast<int>(spot.y_fraction * (mode.height_px - 1));
  if (spot.over_cell) {
    x_px = (spot.column - 1) * mode.cell_width_px + 3;
    y_px = (text_row - 1) * mode.cell_height_px + 2;
  }
  Mouse mouse;
  mouse.set_shape(named.shape);
  mouse.move_to_pixel(mode, x_px, y_px);
  mouse.show(true);
  ASSERT_EQ(mouse.screen_pixel(mode).x, x_px);

  const Picture picture = pc::picture::compose_screen(video, mouse);
  ASSERT_EQ(picture.width_px, mode.width_px);
  ASSERT_EQ(picture.height_px, mode.height_px);
  const auto palette = pc::picture::palette_of(mode, video.adapter());
  const int width = mode.colours == 4 ? 8 : 16;
  const int hot_spot_px = mode.colours == 4 ? named.shape.hot_spot_x / 2 : named.shape.hot_spot_x;
  const int left = x_px - hot_spot_px;
  const int top = y_px - named.shape.hot_spot_y;
  int wrong = 0;
  int pointer_changed = 0;
  for (int y = 0; y < mode.height_px && wrong < 5; ++y) {
    for (int x = 0; x < mode.width_px && wrong < 5; ++x) {
      const int under = reference_screen(video, x, y);
      int expected = under;
      if (x >= left && x < left + width && y >= top && y < top + 16) {
        const auto row = static_cast<std::size_t>(y - top);
        expected = reference_pointer(mode.colours, under, named.shape.screen_mask.at(row),
                                     named.shape.cursor_mask.at(row), x - left);
        pointer_changed += expected != under ? 1 : 0;
      }
      if (picture.at(x, y) != palette.at(static_cast<std::size_t>(expected))) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << picture.at(x, y)
                      << ", not colour " << std::dec << expected;
      }
    }
  }
  EXPECT_GT(pointer_changed, 0) << "the pointer shows";
}

std::string compose_case_name(const ::testing::TestParamInfo<ComposeCase>& info) {
  const auto& [screen_mode, named, spot] = info.param;
  return "Mode" + std::to_string(screen_mode.screen_mode) + "_" + named.name + "_" + spot.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, ComposedScreen,
                         ::testing::Combine(::testing::ValuesIn(graphics_modes),
                                            ::testing::ValuesIn(shapes),
                                            ::testing::ValuesIn(spots)),
                         compose_case_name);

// The rule's two mends, pixel for pixel: the arrow on a black screen.
TEST(ComposedScreen, TheArrowShowsOnBlackInThe256ColourAndThe4ColourModes) {
  struct Case {
    int screen_mode;
    std::vector<pc::picture::Rgb> tip_row;  // row 1 of the arrow, from its column 0
  };
  constexpr pc::picture::Rgb black = 0x000000;
  constexpr pc::picture::Rgb white = 0xFFFFFF;
  constexpr pc::picture::Rgb cyan = 0x55FFFF;
  constexpr pc::picture::Rgb magenta = 0xFF55FF;
  const std::vector<Case> cases = {
      // XOR 0Fh: colour 15, white.
      {13, {black, white, black, black}},
      // Mask bits in pairs: 0100h... of row 1 (4000h) is pair 01 at pixel 0: cyan.
      {1, {cyan, black, black, black}},
  };
  for (const Case& c : cases) {
    Video video(c.screen_mode == 1 ? Adapter::cga : Adapter::vga);
    ASSERT_EQ(video.set_mode(c.screen_mode), 0);
    video.show_cursor(false);
    Mouse mouse;
    mouse.show(true);
    mouse.move_to_pixel(video.mode(), 100, 50);  // the arrow's hot spot is (1, 1)
    const Picture picture = pc::picture::compose_screen(video, mouse);
    const int left = c.screen_mode == 1 ? 100 : 99;  // hot-spot column 1 is pixel 0 in mode 1
    for (std::size_t column = 0; column < c.tip_row.size(); ++column) {
      EXPECT_EQ(picture.at(left + static_cast<int>(column), 50), c.tip_row[column])
          << "mode " << c.screen_mode << " column " << column;
    }
    // Row 9 of the arrow (7F80h): its full width, pairs 01 11 11 11 10 in mode 1.
    if (c.screen_mode == 1) {
      const std::vector<pc::picture::Rgb> wide_row = {cyan, white, white, white, magenta};
      for (std::size_t column = 0; column < wide_row.size(); ++column) {
        EXPECT_EQ(picture.at(left + static_cast<int>(column), 57), wide_row[column])
            << "row 9 column " << column;
      }
    } else {
      EXPECT_EQ(picture.at(left + 8, 57), white);
    }
  }
}

// Nothing is painted after the pointer: over the text cursor it follows the rule on the cursor's
// lines, in a graphics mode and on the cell of a text mode.
TEST(ComposedScreen, ThePointerIsDrawnOverTheTextCursor) {
  Video video(Adapter::vga);
  ASSERT_EQ(video.set_mode(12), 0);
  video.put_cell(4, 10, pc::Cell{' ', 0x0F});
  ASSERT_EQ(video.locate(4, 10), 0);
  video.show_cursor(true);
  const int cursor_y = 3 * 16 + 13;  // the cursor's first line in a 16-line cell
  Mouse mouse;
  mouse.show(false);
  const Picture lit = pc::picture::compose_screen(video, mouse, {true});
  const Picture dark = pc::picture::compose_screen(video, mouse, {false});
  EXPECT_EQ(lit.at(9 * 8 + 4, cursor_y), 0xFFFFFFU) << "the cursor shows in a graphics mode";
  EXPECT_EQ(dark.at(9 * 8 + 4, cursor_y), 0U) << "and blinks";
  PointerShape block;
  block.screen_mask.fill(0xFFFF);
  block.cursor_mask.fill(0xFFFF);  // inverts what it covers
  mouse.set_shape(block);
  mouse.move_to_pixel(video.mode(), 9 * 8, cursor_y);
  mouse.show(true);
  const Picture covered = pc::picture::compose_screen(video, mouse, {true});
  EXPECT_EQ(covered.at(9 * 8 + 4, cursor_y), 0U) << "white inverted";
  EXPECT_EQ(covered.at(9 * 8 + 4, cursor_y + 2), 0xFFFFFFU) << "black inverted";
}

TEST(ComposedScreen, TheTextPointerInvertsItsCellAndTheCursorInIt) {
  Video video(Adapter::vga);
  video.put_cell(5, 7, pc::Cell{'S', 0x1E});
  ASSERT_EQ(video.locate(5, 7), 0);
  Mouse mouse;
  mouse.move_to_cell(video.mode(), 5, 7);
  mouse.show(true);
  const Picture picture = pc::picture::compose_screen(video, mouse, {false});
  const auto& font = pc::picture::font_of_cell(8, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // 1Eh AND 77h XOR 77h = 61h: blue on brown, the brightness bit gone.
      const pc::picture::Rgb expected = font.ink('S', x, y) ? 0x0000AAU : 0xAA5500U;
      ASSERT_EQ(picture.at(6 * 8 + x, 4 * 16 + y), expected) << x << "," << y;
    }
  }
  const Picture lit = pc::picture::compose_screen(video, mouse, {true});
  EXPECT_EQ(lit.at(6 * 8, 4 * 16 + 13), 0x0000AAU) << "the cursor in the inverted foreground";
}

struct Change {
  std::string name;
  ScreenMode mode;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

class ComposedArea : public ::testing::TestWithParam<Change> {};

// Moving the pointer and blinking the cursor: the old and new pointer areas and the cursor's
// cell composed again give the whole picture of the new moment.
TEST_P(ComposedArea, OfThePointerAndTheCursorGivesTheWholePicture) {
  const Change& c = GetParam();
  Video video(c.mode.adapter);
  ASSERT_EQ(video.set_mode(c.mode.screen_mode), 0);
  paint_fixture(video);
  ASSERT_EQ(video.locate(text_row, letter_column), 0);
  video.show_cursor(true);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_cell(video.mode(), text_row, dot_column);
  Picture picture = pc::picture::compose_screen(video, mouse, {true});
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{
           {text_row, letter_column}, {1, 1}, {video.rows(), video.columns()}, {12, 20}}) {
    const PixelArea old_area = pc::picture::pointer_area(video, mouse);
    mouse.move_to_cell(video.mode(), row, column);
    const bool lit = row % 2 == 0;
    pc::picture::compose_screen_area(video, mouse, {lit}, old_area, picture);
    pc::picture::compose_screen_area(video, mouse, {lit}, pc::picture::pointer_area(video, mouse),
                                     picture);
    pc::picture::compose_screen_area(video, mouse, {lit}, pc::picture::text_cursor_area(video),
                                     picture);
    EXPECT_TRUE(picture == pc::picture::compose_screen(video, mouse, {lit}))
        << "after the move to " << row << "," << column;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ComposedArea,
    ::testing::Values(Change{"Mode1", {1, Adapter::cga}}, Change{"Mode3", {3, Adapter::hercules}},
                      Change{"Mode9", {9, Adapter::ega}}, Change{"Mode13", {13, Adapter::vga}},
                      Change{"VgaText", {0, Adapter::vga}}, Change{"CgaText", {0, Adapter::cga}}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(ComposedArea, OfAnotherScreenSizeIsTheWholePicture) {
  Video video(Adapter::vga);
  Mouse mouse;
  Picture picture = pc::picture::compose_screen(video, mouse);
  ASSERT_EQ(video.set_mode(13), 0);
  paint_fixture(video);
  pc::picture::compose_screen_area(video, mouse, {}, PixelArea{0, 0, 1, 1}, picture);
  EXPECT_TRUE(picture == pc::picture::compose_screen(video, mouse));
  EXPECT_EQ(picture.column_repeat, 2);
  EXPECT_EQ(picture.line_repeat, 2);
}

}  // namespace
