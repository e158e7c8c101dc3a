// The mouse pointer composed over the screen: every pixel against a reference of the mouse
// driver's rule written out here, the text pointer's cell, and the driver's coordinates.
#include "pc/pointer_overlay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/mouse.h"
#include "pc/video.h"

namespace {

using pc::Mouse;
using pc::PointerShape;
using pc::Video;

PointerShape shape_of(int hot_spot_x, int hot_spot_y, std::uint16_t screen_rows,
                      std::uint16_t cursor_rows) {
  PointerShape shape;
  shape.hot_spot_x = hot_spot_x;
  shape.hot_spot_y = hot_spot_y;
  shape.screen_mask.fill(screen_rows);
  shape.cursor_mask.fill(cursor_rows);
  return shape;
}

// Rows of every kind: kept, cleared, flipped, cleared then set, halves and single bits.
PointerShape mixed_shape(int hot_spot_x, int hot_spot_y) {
  PointerShape shape = shape_of(hot_spot_x, hot_spot_y, 0, 0);
  for (std::size_t row = 0; row < 16; ++row) {
    shape.screen_mask.at(row) = static_cast<std::uint16_t>(0xF0F0U ^ (row * 0x1111U));
    shape.cursor_mask.at(row) = static_cast<std::uint16_t>(0x8001U | (0x0100U >> (row % 8)));
  }
  return shape;
}

struct NamedShape {
  std::string name;
  PointerShape shape;
};

std::vector<NamedShape> shapes() {
  return {
      {"Arrow", pc::arrow_pointer_shape()},         {"InvertAll", shape_of(7, 7, 0xFFFF, 0xFFFF)},
      {"ClearAll", shape_of(0, 0, 0x0000, 0x0000)}, {"SetAll", shape_of(3, 12, 0x0000, 0xFFFF)},
      {"HotSpotTopLeft", mixed_shape(0, 0)},        {"HotSpotTopRight", mixed_shape(15, 0)},
      {"HotSpotBottomLeft", mixed_shape(0, 15)},    {"HotSpotBottomRight", mixed_shape(15, 15)},
      {"HotSpotNegative", mixed_shape(-5, -9)},     {"HotSpotBeyondTheGrid", mixed_shape(21, 40)},
  };
}

struct ScreenMode {
  int screen_mode;
  pc::Adapter adapter;
};

struct Spot {
  std::string name;
  double x_fraction;  // of the screen's width and height, to the last pixel
  double y_fraction;
};

const std::vector<Spot> spots = {
    {"Centre", 0.5, 0.5},           {"TopLeftCorner", 0.0, 0.0},     {"TopRightCorner", 1.0, 0.0},
    {"BottomLeftCorner", 0.0, 1.0}, {"BottomRightCorner", 1.0, 1.0}, {"LeftEdge", 0.0, 0.3},
};

// A screen whose pixels all differ from their neighbours and use the whole colour range.
void paint_known_screen(Video& video) {
  const pc::ModeInfo& mode = video.mode();
  for (int y = 0; y < mode.height_px; ++y) {
    for (int x = 0; x < mode.width_px; ++x) {
      video.set_pixel(x, y, (x * 7 + y * 13 + (x * y) / 5) % mode.colours);
    }
  }
}

// The mouse driver's rule for one pixel under the grid, bit by bit of the stored colour: a
// mask bit for every colour bit, except in the 4-colour mode (a pair of mask bits, the left one
// high, is one pixel's two bits) and the 256-colour mode (the cursor mask flips the low four).
int reference_pixel(int colour, int colours, std::uint16_t screen_row, std::uint16_t cursor_row,
                    int pointer_column) {
  if (colours == 4) {
    const auto pair = [&](std::uint16_t row) {
      const unsigned high = (row >> (15U - 2U * static_cast<unsigned>(pointer_column))) & 1U;
      const unsigned low = (row >> (14U - 2U * static_cast<unsigned>(pointer_column))) & 1U;
      return high * 2U + low;
    };
    return static_cast<int>((static_cast<unsigned>(colour) & pair(screen_row)) ^ pair(cursor_row));
  }
  const unsigned bit = 15U - static_cast<unsigned>(pointer_column);
  const unsigned colour_bits = static_cast<unsigned>(colours) - 1U;
  const unsigned flipped_bits = colours == 256 ? 0x0FU : colour_bits;
  const unsigned and_mask = ((screen_row >> bit) & 1U) != 0 ? colour_bits : 0U;
  const unsigned xor_mask = ((cursor_row >> bit) & 1U) != 0 ? flipped_bits : 0U;
  return static_cast<int>((static_cast<unsigned>(colour) & and_mask) ^ xor_mask);
}

// The pointer's columns on the screen: 8 pixels in the 4-colour mode, with the hot spot counted
// in mask bits (columns 2k and 2k + 1 at pixel k), 16 elsewhere.
int pointer_columns(int colours) {
  return colours == 4 ? 8 : 16;
}
int hot_spot_pixel(int hot_spot_x, int colours) {
  if (colours != 4) {
    return hot_spot_x;
  }
  return hot_spot_x >= 0 ? hot_spot_x / 2 : (hot_spot_x - 1) / 2;
}

// NOLINTBEGIN(readability-identifier-naming): the names gtest looks for
void PrintTo(const ScreenMode& mode, std::ostream* out) {
  *out << "mode " << mode.screen_mode;
}
void PrintTo(const NamedShape& shape, std::ostream* out) {
  *out << shape.name;
}
void PrintTo(const Spot& spot, std::ostream* out) {
  *out << spot.name;
}
// NOLINTEND(readability-identifier-naming)

using PixelCase = std::tuple<ScreenMode, NamedShape, Spot>;

class GraphicsPointer : public ::testing::TestWithParam<PixelCase> {};

TEST_P(GraphicsPointer, EveryPixelFollowsTheAndXorRuleAndTheScreenKeepsItsOwn) {
  const auto& [screen_mode, named, spot] = GetParam();
  Video video(screen_mode.adapter);
  ASSERT_EQ(video.set_mode(screen_mode.screen_mode), 0);
  paint_known_screen(video);
  const Video before = video;
  const pc::ModeInfo& mode = video.mode();
  const int x_px = static_cast<int>(spot.x_fraction * (mode.width_px - 1));
  const int y_px = static_cast<int>(spot.y_fraction * (mode.height_px - 1));
  Mouse mouse;
  mouse.set_shape(named.shape);
  mouse.move_to_pixel(mode, x_px, y_px);
  mouse.show(true);

  const Video shown = pc::with_pointer(video, mouse);
  const int left = x_px - hot_spot_pixel(named.shape.hot_spot_x, mode.colours);
  const int top = y_px - named.shape.hot_spot_y;
  const int width = pointer_columns(mode.colours);
  int wrong = 0;
  for (int y = 0; y < mode.height_px && wrong < 5; ++y) {
    for (int x = 0; x < mode.width_px && wrong < 5; ++x) {
      int expected = video.pixel(x, y);
      if (x >= left && x < left + width && y >= top && y < top + 16) {
        const auto row = static_cast<std::size_t>(y - top);
        expected = reference_pixel(expected, mode.colours, named.shape.screen_mask.at(row),
                                   named.shape.cursor_mask.at(row), x - left);
      }
      if (shown.pixel(x, y) != expected) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << shown.pixel(x, y) << ", not "
                      << expected;
      }
      if (video.pixel(x, y) != before.pixel(x, y)) {
        ++wrong;
        ADD_FAILURE() << "the screen itself changed at " << x << "," << y;
      }
    }
  }
  EXPECT_NE(shown.generation(), video.generation());
}

std::string pixel_case_name(const ::testing::TestParamInfo<PixelCase>& info) {
  const auto& [screen_mode, named, spot] = info.param;
  return "Mode" + std::to_string(screen_mode.screen_mode) + "_" + named.name + "_" + spot.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, GraphicsPointer,
                         ::testing::Combine(::testing::Values(ScreenMode{1, pc::Adapter::cga},
                                                              ScreenMode{2, pc::Adapter::cga},
                                                              ScreenMode{3, pc::Adapter::hercules},
                                                              ScreenMode{7, pc::Adapter::ega},
                                                              ScreenMode{9, pc::Adapter::ega},
                                                              ScreenMode{12, pc::Adapter::vga},
                                                              ScreenMode{13, pc::Adapter::vga}),
                                            ::testing::ValuesIn(shapes()),
                                            ::testing::ValuesIn(spots)),
                         pixel_case_name);

// Two screens show the same picture: cells, pixels, text cursor.
void expect_same_picture(const Video& actual, const Video& expected, const std::string& what) {
  ASSERT_EQ(actual.mode().screen_mode, expected.mode().screen_mode) << what;
  EXPECT_EQ(actual.text_rows(), expected.text_rows()) << what;
  int differences = 0;
  for (int row = 1; row <= expected.rows(); ++row) {
    for (int column = 1; column <= expected.columns(); ++column) {
      differences += actual.cell(row, column) == expected.cell(row, column) ? 0 : 1;
    }
  }
  for (int y = 0; y < expected.mode().height_px; ++y) {
    for (int x = 0; x < expected.mode().width_px; ++x) {
      differences += actual.pixel(x, y) == expected.pixel(x, y) ? 0 : 1;
    }
  }
  EXPECT_EQ(differences, 0) << what;
}

TEST(GraphicsPointer, MovingAndHidingLeaveNoTrace) {
  Video video(pc::Adapter::vga);
  ASSERT_EQ(video.set_mode(13), 0);
  paint_known_screen(video);
  const Video before = video;
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 100, 50);
  const Video first = pc::with_pointer(video, mouse);
  mouse.move_to_pixel(video.mode(), 108, 58);
  const Video moved = pc::with_pointer(video, mouse);
  EXPECT_NE(moved.pixel(101, 51), first.pixel(101, 51)) << "the arrow's tip moved away";
  EXPECT_NE(moved.generation(), first.generation());
  mouse.show(false);
  const Video hidden = pc::with_pointer(video, mouse);
  expect_same_picture(hidden, before, "hidden");
  expect_same_picture(video, before, "the screen itself");
  EXPECT_NE(hidden.generation(), moved.generation());
}

struct TextCase {
  std::string name;
  int columns;
  std::uint8_t attribute;
  std::uint8_t expected_attribute;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class TextPointer : public ::testing::TestWithParam<TextCase> {};

// The cell under the pointer keeps its character and shows its attribute ANDed with 77h and
// XORed with 77h; every other cell stays as it is.
TEST_P(TextPointer, InvertsTheColoursOfTheCellUnderIt) {
  const TextCase& c = GetParam();
  Video video;
  ASSERT_EQ(video.set_width(c.columns), 0);
  for (int row = 1; row <= video.rows(); ++row) {
    video.put_text(row, 1, std::string(static_cast<std::size_t>(c.columns), 'Q'), c.attribute);
  }
  const Video before = video;
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_cell(video.mode(), 9, c.columns / 2);
  const Video shown = pc::with_pointer(video, mouse);
  for (int row = 1; row <= video.rows(); ++row) {
    for (int column = 1; column <= video.columns(); ++column) {
      const bool under = row == 9 && column == c.columns / 2;
      const pc::Cell expected{'Q', under ? c.expected_attribute : c.attribute};
      EXPECT_EQ(shown.cell(row, column), expected) << row << "," << column;
    }
  }
  expect_same_picture(video, before, "the screen itself");
  mouse.show(false);
  expect_same_picture(pc::with_pointer(video, mouse), before, "hidden");
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, TextPointer,
    ::testing::Values(TextCase{"GreyOnBlack", 80, 0x07, 0x70},
                      TextCase{"BlackOnGrey", 80, 0x70, 0x07},
                      TextCase{"BrightWhiteOnBlueLosesBrightness", 80, 0x1F, 0x60},
                      TextCase{"BlinkingLosesBlink", 40, 0x8E, 0x71},
                      TextCase{"FortyColumns", 40, 0x4A, 0x35}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

struct CoordinateCase {
  std::string name;
  int screen_mode;
  int columns;  // 40 or 80 in text mode
  int virtual_width;
  int virtual_height;
  int row;  // a cell, and where the driver puts the pointer for it
  int column;
  int x;
  int y;
  int last_x_px;  // the screen's last pixel, and its virtual coordinates
  int last_y_px;
  int last_x;
  int last_y;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const CoordinateCase& c, std::ostream* out) {
  *out << c.name;
}

class VirtualCoordinates : public ::testing::TestWithParam<CoordinateCase> {};

// The coordinates a program would read from the mouse driver: 640 x 200 in text modes and the
// 320-pixel modes, the pixels otherwise; a cell is its corner in text, its centre in graphics.
TEST_P(VirtualCoordinates, AreThoseOfTheMouseDriver) {
  const CoordinateCase& c = GetParam();
  Video video(c.screen_mode == 3 ? pc::Adapter::hercules : pc::Adapter::vga);
  ASSERT_EQ(video.set_mode(c.screen_mode), 0);
  ASSERT_EQ(video.set_width(c.columns), 0);
  const pc::ModeInfo& mode = video.mode();
  const pc::VirtualScreen screen = pc::virtual_screen(mode);
  EXPECT_EQ(screen.width, c.virtual_width);
  EXPECT_EQ(screen.height, c.virtual_height);
  Mouse mouse;
  mouse.move_to_cell(mode, c.row, c.column);
  EXPECT_EQ(mouse.x(), c.x);
  EXPECT_EQ(mouse.y(), c.y);
  EXPECT_EQ(mouse.cell(mode).row, c.row);
  EXPECT_EQ(mouse.cell(mode).column, c.column);
  mouse.move_to_pixel(mode, c.last_x_px, c.last_y_px);
  EXPECT_EQ(mouse.x(), c.last_x);
  EXPECT_EQ(mouse.y(), c.last_y);
  mouse.move_to_pixel(mode, c.last_x_px + 500, -20);  // off the screen: held at its edges
  EXPECT_EQ(mouse.x(), c.last_x);
  EXPECT_EQ(mouse.y(), 0);
  mouse.move_to_cell(mode, 99, 0);
  EXPECT_EQ(mouse.cell(mode).row, mode.text_rows);
  EXPECT_EQ(mouse.cell(mode).column, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VirtualCoordinates,
    ::testing::Values(
        CoordinateCase{"Text80", 0, 80, 640, 200, 13, 41, 320, 96, 639, 199, 632, 192},
        CoordinateCase{"Text40", 0, 40, 640, 200, 25, 40, 624, 192, 319, 199, 624, 192},
        CoordinateCase{"Mode1", 1, 40, 640, 200, 25, 40, 632, 196, 319, 199, 638, 199},
        CoordinateCase{"Mode2", 2, 80, 640, 200, 1, 1, 4, 4, 639, 199, 639, 199},
        CoordinateCase{"Mode3Hercules", 3, 80, 720, 348, 25, 80, 715, 343, 719, 347, 719, 347},
        CoordinateCase{"Mode7", 7, 40, 640, 200, 2, 3, 40, 12, 319, 199, 638, 199},
        CoordinateCase{"Mode9", 9, 80, 640, 350, 25, 80, 636, 343, 639, 349, 639, 349},
        CoordinateCase{"Mode12", 12, 80, 640, 480, 30, 80, 636, 472, 639, 479, 639, 479},
        CoordinateCase{"Mode13", 13, 40, 640, 200, 13, 21, 328, 100, 319, 199, 638, 199}),
    [](const ::testing::TestParamInfo<CoordinateCase>& info) { return info.param.name; });

}  // namespace
