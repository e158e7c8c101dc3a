// The hot-spot screen as a user points at a cell: in the graphics display modes the screen's
// picture (what the PNG dump and the screenshot key save) shows every pixel of the pointer by
// the mouse driver's rule, over the grid's text.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "host/screen_dump.h"
#include "pc/picture/palette.h"
#include "pc/picture/picture.h"
#include "utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;

struct HotSpotCase {
  int display_mode = 0;
  int screen_mode = 0;
  int row = 0;  // the grid cell the pointer is moved to
  int column = 0;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const HotSpotCase& c, std::ostream* out) {
  *out << "display mode " << c.display_mode;
}

// The colour number of a picture pixel, read back through the mode's palette (whose colours
// differ in the 4- and 16-colour modes).
int colour_number(const std::array<pc::picture::Rgb, 256>& palette, int colours,
                  pc::picture::Rgb rgb) {
  for (int number = 0; number < colours; ++number) {
    if (palette.at(static_cast<std::size_t>(number)) == rgb) {
      return number;
    }
  }
  return -1;
}

// (colour AND screen mask) XOR cursor mask: one mask bit a pixel, all four colour bits, in the
// 16-colour modes; two mask bits a pixel in the 4-colour mode.
int by_the_rule(int colours, int colour, std::uint16_t screen_row, std::uint16_t cursor_row,
                int column) {
  if (colours == 4) {
    const unsigned shift = 14U - 2U * static_cast<unsigned>(column);
    return (colour & static_cast<int>((screen_row >> shift) & 3U)) ^
           static_cast<int>((cursor_row >> shift) & 3U);
  }
  const unsigned bit = 15U - static_cast<unsigned>(column);
  const int kept = ((screen_row >> bit) & 1U) != 0 ? colour : 0;
  return ((cursor_row >> bit) & 1U) != 0 ? kept ^ 15 : kept;
}

class HotSpotPointer : public ::testing::TestWithParam<HotSpotCase> {};

TEST_P(HotSpotPointer, ShowsEveryPixelOverTheGrid) {
  const HotSpotCase& c = GetParam();
  BuiltInUtility f;
  f.script_keys("TAB TAB BS \"" + std::to_string(c.display_mode) +
                "\" F10 SPACE RIGHT SPACE RET MOVE " + std::to_string(c.row) + " " +
                std::to_string(c.column));
  const mouse_testing::RunOutcome outcome = f.run();
  ASSERT_TRUE(outcome.exhausted) << "waits on the hot-spot screen: " << outcome.message;
  const pc::Video& video = f.pc.machine.video;
  const pc::Mouse& mouse = f.pc.machine.mouse;
  const pc::ModeInfo& mode = video.mode();
  ASSERT_EQ(mode.screen_mode, c.screen_mode) << outcome.message << f.pc.screen_text();
  ASSERT_TRUE(mouse.shown());
  const std::uint8_t under = video.character_at(c.row, c.column);
  ASSERT_TRUE(under == 250 || under == '*') << "over the grid: " << f.pc.screen_text();

  const pc::picture::Picture shown = host::screen_picture(f.pc.machine);
  const pc::picture::Picture screen = pc::picture::render_picture(video);
  const auto palette = pc::picture::palette_of(mode, video.adapter());
  const pc::PointerShape& shape = mouse.shape();
  const pc::Mouse::Pixel at = mouse.screen_pixel(mode);
  const int width = mode.colours == 4 ? 8 : 16;
  const int left = at.x - (mode.colours == 4 ? shape.hot_spot_x / 2 : shape.hot_spot_x);
  const int top = at.y - shape.hot_spot_y;
  int changed = 0;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < width; ++column) {
      const int x = left + column;
      const int y = top + row;
      const int colour = colour_number(palette, mode.colours, screen.at(x, y));
      ASSERT_GE(colour, 0);
      const int expected = by_the_rule(mode.colours, colour, shape.screen_mask.at(row),
                                       shape.cursor_mask.at(row), column);
      EXPECT_EQ(colour_number(palette, mode.colours, shown.at(x, y)), expected)
          << "pointer pixel " << column << "," << row;
      changed += expected != colour ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 20) << "the arrow shows over the grid";
  for (int y = 0; y < mode.height_px; ++y) {
    for (int x = 0; x < mode.width_px; ++x) {
      const bool pointer = x >= left && x < left + width && y >= top && y < top + 16;
      if (!pointer) {
        ASSERT_EQ(shown.at(x, y), screen.at(x, y)) << "beside the pointer at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GraphicsDisplayModes, HotSpotPointer,
                         ::testing::Values(HotSpotCase{3, 1, 6, 8}, HotSpotCase{5, 7, 6, 8},
                                           HotSpotCase{7, 9, 6, 27}),
                         [](const ::testing::TestParamInfo<HotSpotCase>& info) {
                           return "DisplayMode" + std::to_string(info.param.display_mode);
                         });

}  // namespace
