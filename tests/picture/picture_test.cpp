/*
 * Renders a Video into a Picture with render_picture and checks the result pixel by pixel. The
 * tests set up mode, cells, pixels and cursor first, since the picture is taken from the state at
 * the moment of the call. They cover picture sizes, single pixels in graphics modes, glyphs and
 * cursor in text mode, and text laid over graphics. Expected glyph shapes come from the font
 * itself, so only placement and colours are judged here.
 */
#include "pc/picture/picture.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/picture/font.h"
#include "pc/video.h"

namespace {

using pc::Adapter;
using pc::Video;
using pc::picture::Picture;
using pc::picture::render_picture;
using pc::picture::Rgb;

// The picture size expected from one adapter, mode and column count. In the cases below the
// 200-line screens have line_repeat 2 and the taller ones 1.
struct ScreenSize {
  std::string name;
  Adapter adapter = Adapter::vga;
  int screen_mode = 0;
  int columns = 80;
  int width_px = 0;
  int height_px = 0;
  int line_repeat = 1;
};

void PrintTo(const ScreenSize& c, std::ostream* out) {
  *out << c.name;
}

class PictureSize : public testing::TestWithParam<ScreenSize> {};

TEST_P(PictureSize, IsTheModesExactPixels) {
  const ScreenSize& c = GetParam();
  Video video(c.adapter);
  ASSERT_EQ(video.set_mode(c.screen_mode), 0);
  // The width is set after the mode so that it applies to the mode under test; both calls return 0
  // on success.
  ASSERT_EQ(video.set_width(c.columns), 0);
  const Picture picture = render_picture(video);
  EXPECT_EQ(picture.width_px, c.width_px);
  EXPECT_EQ(picture.height_px, c.height_px);
  EXPECT_EQ(picture.line_repeat, c.line_repeat);
  // Repeated lines are not stored: 80-column CGA text holds 640 * 200 = 128000 pixels although
  // line_repeat is 2.
  EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.width_px) * c.height_px);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PictureSize,
    testing::Values(ScreenSize{"CgaText80", Adapter::cga, 0, 80, 640, 200, 2},
                    ScreenSize{"CgaText40", Adapter::cga, 0, 40, 320, 200, 2},
                    ScreenSize{"EgaText", Adapter::ega, 0, 80, 640, 350, 1},
                    ScreenSize{"VgaText", Adapter::vga, 0, 80, 640, 400, 1},
                    ScreenSize{"HerculesText", Adapter::hercules, 0, 80, 720, 350, 1},
                    ScreenSize{"Mode1", Adapter::cga, 1, 40, 320, 200, 2},
                    ScreenSize{"Mode2", Adapter::cga, 2, 80, 640, 200, 2},
                    ScreenSize{"Mode3Hercules", Adapter::hercules, 3, 80, 720, 348, 1},
                    ScreenSize{"Mode9", Adapter::ega, 9, 80, 640, 350, 1},
                    ScreenSize{"Mode12", Adapter::vga, 12, 80, 640, 480, 1},
                    ScreenSize{"Mode13", Adapter::vga, 13, 40, 320, 200, 2}),
    [](const testing::TestParamInfo<ScreenSize>& info) { return info.param.name; });

// A colour number in one graphics mode and the RGB value it must show. The expected value must not
// be 0, because the test counts lit pixels as those that differ from black.
struct LitPixel {
  std::string name;
  Adapter adapter = Adapter::vga;
  int screen_mode = 0;
  int colour = 0;
  Rgb expected = 0;
};

void PrintTo(const LitPixel& c, std::ostream* out) {
  *out << c.name;
}

class GraphicsPixel : public testing::TestWithParam<LitPixel> {};

TEST_P(GraphicsPixel, ShowsInItsPaletteColourAtItsPlaceOnly) {
  const LitPixel& c = GetParam();
  Video video(c.adapter);
  ASSERT_EQ(video.set_mode(c.screen_mode), 0);
  // A visible cursor would add lit pixels and upset the count of two.
  video.show_cursor(false);
  // The distances to the right and bottom edges differ, so swapped or shifted coordinates miss the
  // spot. On a 320 x 200 screen this is (317, 198).
  const int x = video.mode().width_px - 3;
  const int y = video.mode().height_px - 2;
  video.set_pixel(x, y, c.colour);
  video.set_pixel(0, 0, c.colour);
  const Picture picture = render_picture(video);
  int lit = 0;
  for (const Rgb colour : picture.pixels) {
    lit += colour != 0 ? 1 : 0;
  }
  // Exactly two lit pixels, together with the two position checks below, rules out strays and
  // doubled pixels anywhere else.
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(picture.at(x, y), c.expected);
  EXPECT_EQ(picture.at(0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GraphicsPixel,
    testing::Values(LitPixel{"Mode1Magenta", Adapter::cga, 1, 2, 0xFF55FF},
                    LitPixel{"Mode2White", Adapter::cga, 2, 1, 0xFFFFFF},
                    LitPixel{"Mode3Hercules", Adapter::hercules, 3, 1, 0xFFFFFF},
                    LitPixel{"Mode7Brown", Adapter::ega, 7, 6, 0xAA5500},
                    LitPixel{"Mode9LightGreen", Adapter::ega, 9, 10, 0x55FF55},
                    LitPixel{"Mode12Blue", Adapter::vga, 12, 1, 0x0000AA},
                    LitPixel{"Mode13Red", Adapter::vga, 13, 40, 0xFF0000}),
    [](const testing::TestParamInfo<LitPixel>& info) { return info.param.name; });

// Each pixel of the cell at row, column is the font's ink in one colour, the rest in another.
void expect_glyph(const Picture& picture, const pc::picture::Font& font, int row, int column,
                  std::uint8_t code, Rgb foreground, Rgb background) {
  for (int y = 0; y < font.height_px; ++y) {
    for (int x = 0; x < font.width_px; ++x) {
      const Rgb expected = font.ink(code, x, y) ? foreground : background;
      // Rows and columns count from 1: row 2, column 3 in an 8 x 16 cell starts at pixel (16, 16).
      // A failed ASSERT leaves only this helper, so one wrong glyph gives one message and the
      // calling test goes on.
      ASSERT_EQ(picture.at((column - 1) * font.width_px + x, (row - 1) * font.height_px + y),
                expected)
          << "x " << x << " y " << y;
    }
  }
}

TEST(PictureText, CellsShowTheirGlyphInTheirColoursInEachAdapterFont) {
  for (const Adapter adapter : {Adapter::cga, Adapter::ega, Adapter::vga}) {
    Video video(adapter);
    video.show_cursor(false);
    // The low four bits of the attribute are the foreground and the bits above them the
    // background: 0x1E is yellow (14) on blue (1), and 0x47 below is grey (7) on red (4).
    video.put_cell(2, 3, pc::Cell{'A', 0x1E});
    // The last cell of the screen shows a wrong cell size at once, as the error grows with each
    // row and column.
    video.put_cell(25, 80, pc::Cell{0xC9, 0x47});
    const Picture picture = render_picture(video);
    const auto cell = pc::picture::text_cell_of(adapter);
    const auto& font = pc::picture::font_of_cell(cell.width_px, cell.height_px);
    expect_glyph(picture, font, 2, 3, 'A', 0xFFFF55, 0x0000AA);
    expect_glyph(picture, font, 25, 80, 0xC9, 0xAAAAAA, 0xAA0000);
    // A cell that was never written must be wholly black; with both colours 0 the glyph's shape
    // plays no part.
    expect_glyph(picture, font, 1, 1, ' ', 0, 0);
  }
}

TEST(PictureText, CursorIsTwoLinesNearTheCellBottomWhenShownAndLit) {
  struct Case {
    Adapter adapter;
    int first_line;
  };
  // The cursor's first line depends on the cell height: 6 of 8, 11 of 14 and 13 of 16. At least
  // one line of the cell stays free below it in the 14-line and 16-line cells.
  for (const Case c : {Case{Adapter::cga, 6}, Case{Adapter::ega, 11}, Case{Adapter::vga, 13},
                       Case{Adapter::hercules, 11}}) {
    Video video(c.adapter);
    ASSERT_EQ(video.locate(3, 5), 0);
    const auto cell = pc::picture::text_cell_of(c.adapter);
    // locate(3, 5) counts from 1, so four cells lie to the left and two above. On Hercules that is
    // 4 * 9 = 36 and 2 * 14 = 28.
    const int left = 4 * cell.width_px;
    const int top = 2 * cell.height_px;
    const Picture lit = render_picture(video, {true});
    for (int y = 0; y < cell.height_px; ++y) {
      const bool cursor = y == c.first_line || y == c.first_line + 1;
      // The two cursor lines are compared with each other instead of a fixed colour, and the other
      // lines must be black.
      EXPECT_EQ(lit.at(left, top + y), cursor ? lit.at(left, top + c.first_line) : 0)
          << "line " << y;
    }
    // Looking at the cell's last column shows that the cursor reaches the right edge, including
    // the ninth pixel on Hercules.
    EXPECT_NE(lit.at(left + cell.width_px - 1, top + c.first_line), 0U);
    // This is rendered while the cursor is still switched on, so it tests the blink phase alone;
    // the picture after show_cursor(false) tests the switch with the phase lit.
    const Picture dark = render_picture(video, {false});
    video.show_cursor(false);
    const Picture hidden = render_picture(video, {true});
    EXPECT_EQ(dark.at(left, top + c.first_line), 0U);
    EXPECT_EQ(hidden.at(left, top + c.first_line), 0U);
  }
}

TEST(PictureGraphics, TextCoversPixelsAndBlankBackgroundsKeepLitPixels) {
  Video video(Adapter::vga);
  ASSERT_EQ(video.set_mode(12), 0);
  for (int x = 0; x < 640; ++x) {
    video.set_pixel(x, 5, 14);  // a yellow line through the first text row
  }
  video.put_cell(1, 2, pc::Cell{'X', 0x0F});
  // Column 4 covers x 24 to 31. Attribute 0x10 gives the blank a blue background, which may fill
  // only pixels that are 0.
  video.put_cell(1, 4, pc::Cell{' ', 0x10});
  const Picture picture = render_picture(video);
  const auto& font = pc::picture::font_of_cell(8, 16);
  expect_glyph(picture, font, 1, 2, 'X', 0xFFFFFF, 0);  // the line is gone under the text
  EXPECT_EQ(picture.at(1, 5), 0xFFFF55U);               // a blank cell without background
  EXPECT_EQ(picture.at(25, 5), 0xFFFF55U);              // the lit pixel shows over the blue
  EXPECT_EQ(picture.at(25, 4), 0x0000AAU);
  EXPECT_EQ(picture.at(33, 4), 0U);
}

}  // namespace
