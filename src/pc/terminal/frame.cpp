#include "pc/terminal/frame.h"

#include <algorithm>
#include <array>
#include <span>

#include "pc/cp437.h"
#include "pc/mouse.h"
#include "pc/pointer_overlay.h"
#include "pc/video.h"

namespace pc::terminal {
namespace {

// Indexed by the lit quarters of a cell: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
constexpr std::array<char32_t, 16> quadrant_blocks{
    U' ',      U'\u2598', U'\u259d', U'\u2580', U'\u2596', U'\u258c', U'\u259e', U'\u259b',
    U'\u2597', U'\u259a', U'\u2590', U'\u259c', U'\u2584', U'\u2599', U'\u259f', U'\u2588',
};

bool is_blank(std::uint8_t code) {
  return code == 0 || code == ' ' || code == 255;
}

struct CellPixels {
  unsigned quarters = 0;
  int colour = 0;  // the colour most of the lit pixels have
};

// Looks at every pixel under one text cell. Any lit pixel lights its quarter, so thin lines
// still show.
CellPixels pixels_under(const Video& video, int row, int column) {
  const ModeInfo& mode = video.mode();
  const std::span<const std::uint8_t> screen = video.pixel_data();
  const int left = (column - 1) * mode.cell_width_px;
  const int top = (row - 1) * mode.cell_height_px;
  // The last row of cells may hang over the screen's bottom (Hercules' 348 lines).
  const int width = std::min(mode.cell_width_px, mode.width_px - left);
  const int height = std::min(mode.cell_height_px, mode.height_px - top);
  const int half_width = mode.cell_width_px / 2;
  const int half_height = mode.cell_height_px / 2;
  std::array<std::uint16_t, 256> counts{};
  CellPixels found;
  int most = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line =
        screen.data() +
        static_cast<std::size_t>(top + y) * static_cast<std::size_t>(mode.width_px) +
        static_cast<std::size_t>(left);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t colour = line[x];
      if (colour == 0) {
        continue;
      }
      found.quarters |= (x < half_width ? 1U : 2U) << (y < half_height ? 0U : 2U);
      const int count = ++counts[colour];
      if (count > most) {
        most = count;
        found.colour = colour;
      }
    }
  }
  return found;
}

Glyph text_glyph(const Cell& cell) {
  return Glyph{cp437_to_unicode(cell.code), static_cast<std::uint8_t>(cell.attribute & 0x0fU),
               static_cast<std::uint8_t>((cell.attribute >> 4U) & 0x07U)};
}

// A cell as the frame shows it: its character, or in a graphics mode a blank cell's pixels.
Glyph glyph_at(const Video& video, int row, int column) {
  const Cell cell = video.cell(row, column);
  Glyph glyph = text_glyph(cell);
  const ModeInfo& mode = video.mode();
  if (mode.graphics && is_blank(cell.code)) {
    const CellPixels pixels = pixels_under(video, row, column);
    if (pixels.quarters != 0) {
      glyph.character = quadrant_blocks.at(pixels.quarters);
      glyph.foreground = text_colour_of_pixel(mode.colours, pixels.colour);
    }
  }
  return glyph;
}

// The text pointer's rule: the character kept, the colours inverted.
Glyph inverted(const Cell& cell) {
  const auto word = static_cast<std::uint16_t>(
      ((cell.code | (cell.attribute << 8U)) & text_pointer_and_mask) ^ text_pointer_xor_mask);
  return text_glyph(
      Cell{static_cast<std::uint8_t>(word & 0xFFU), static_cast<std::uint8_t>(word >> 8U)});
}

Glyph& glyph_of(Frame& frame, int row, int column) {
  return frame.glyphs.at(static_cast<std::size_t>(row - 1) *
                             static_cast<std::size_t>(frame.columns) +
                         static_cast<std::size_t>(column - 1));
}

// The blank cells under the pointer's 16 x 16 pixels, drawn again from the screen with the
// pointer in it.
void show_graphics_pointer(Frame& frame, const Video& video, const Mouse& mouse) {
  constexpr int grid_size = 16;
  const ModeInfo& mode = video.mode();
  const Mouse::Pixel origin = pointer_grid_origin(mode, mouse);
  const int first_row = std::max(1, origin.y / mode.cell_height_px + 1);
  const int last_row = std::min(frame.rows, (origin.y + grid_size - 1) / mode.cell_height_px + 1);
  const int first_column = std::max(1, origin.x / mode.cell_width_px + 1);
  const int last_column =
      std::min(frame.columns, (origin.x + grid_size - 1) / mode.cell_width_px + 1);
  if (origin.x + grid_size <= 0 || origin.y + grid_size <= 0 || first_row > last_row ||
      first_column > last_column) {
    return;
  }
  const Video seen = with_pointer(video, mouse);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      if (is_blank(video.cell(row, column).code)) {
        glyph_of(frame, row, column) = glyph_at(seen, row, column);
      }
    }
  }
}

// The 256-colour mode's standard palette: 16 PC colours, 16 greys, then rings of 24 hues at
// three brightnesses.
std::uint8_t text_colour_of_palette(int colour) {
  if (colour < 16) {
    return static_cast<std::uint8_t>(colour);
  }
  if (colour < 32) {
    constexpr std::array<std::uint8_t, 4> greys{0, 8, 7, 15};
    return greys.at(static_cast<std::size_t>((colour - 16) / 4));
  }
  if (colour >= 248) {
    return 0;
  }
  // Blue, magenta, red, yellow, green and cyan, each the middle of four neighbouring hues.
  constexpr std::array<std::uint8_t, 6> hues{1, 5, 4, 6, 2, 3};
  const int hue = (((colour - 32) % 24 + 2) / 4) % 6;
  const bool bright = (colour - 32) / 72 == 0;
  return static_cast<std::uint8_t>(hues.at(static_cast<std::size_t>(hue)) + (bright ? 8 : 0));
}

}  // namespace

std::uint8_t text_colour_of_pixel(int colours, int pixel_colour) {
  if (pixel_colour <= 0) {
    return 0;
  }
  if (colours <= 2) {  // the monochrome modes too: Hercules and the EGA's 640 x 350
    return 15;
  }
  if (colours == 4) {  // the bright cyan, magenta and white palette
    constexpr std::array<std::uint8_t, 4> palette{0, 11, 13, 15};
    return palette.at(static_cast<std::size_t>(pixel_colour & 3));
  }
  if (colours == 16) {
    return static_cast<std::uint8_t>(pixel_colour & 0x0f);
  }
  return text_colour_of_palette(pixel_colour & 0xff);
}

Frame compose_frame(const Video& video, int first_row) {
  Frame frame;
  frame.rows = video.rows();
  frame.columns = video.columns();
  first_row = std::clamp(first_row, 1, frame.rows + 1);
  frame.glyphs.reserve(static_cast<std::size_t>(frame.rows) *
                       static_cast<std::size_t>(frame.columns));
  frame.glyphs.resize(static_cast<std::size_t>(first_row - 1) *
                      static_cast<std::size_t>(frame.columns));
  for (int row = first_row; row <= frame.rows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      frame.glyphs.push_back(glyph_at(video, row, column));
    }
  }
  frame.cursor_visible = video.cursor_visible();
  frame.cursor_row = video.cursor_row();
  frame.cursor_column = video.cursor_column();
  return frame;
}

void show_pointer(Frame& frame, const Video& video, const Mouse& mouse) {
  if (!mouse.shown() || frame.rows != video.rows() || frame.columns != video.columns()) {
    return;
  }
  const ModeInfo& mode = video.mode();
  if (mode.graphics) {
    show_graphics_pointer(frame, video, mouse);
  }
  const Mouse::CellPosition at = mouse.cell(mode);
  const Cell cell = video.cell(at.row, at.column);
  if (!mode.graphics || !is_blank(cell.code)) {
    glyph_of(frame, at.row, at.column) = inverted(cell);
  }
}

}  // namespace pc::terminal
