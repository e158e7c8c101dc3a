/*
 * Draws the mouse pointer into a copy of the video and holds the mask arithmetic for a single
 * pixel. with_pointer picks the way by mode: pixel by pixel through pointer_pixel, or one cell
 * changed by the text masks. Width, origin and pixel rule must agree on how many mask bits make a
 * pixel, so a change to one concerns all three.
 */
#include "pc/pointer_overlay.h"

namespace pc {
namespace {

constexpr int grid_size = 16;
constexpr int two_bit_colours = 4;
constexpr int byte_colours = 256;
constexpr int byte_mode_flipped_bits = 0x0F;

// Rounds down below 0 too, where plain division rounds towards 0: -3 gives -2, not -1.
int floor_half(int value) {
  return value >= 0 ? value / 2 : -((1 - value) / 2);
}

void draw_graphics_pointer(Video& screen, const Mouse& mouse) {
  const ModeInfo& mode = screen.mode();
  const Mouse::Pixel origin = pointer_grid_origin(mode, mouse);
  const PointerShape& shape = mouse.shape();
  const int width = pointer_width_px(mode);
  for (int row = 0; row < grid_size; ++row) {
    const int y = origin.y + row;
    // The origin may be negative near the top or left edge, so each row and column is checked on
    // its own.
    if (y < 0 || y >= mode.height_px) {
      continue;
    }
    const auto index = static_cast<std::size_t>(row);
    for (int column = 0; column < width; ++column) {
      const int x = origin.x + column;
      if (x < 0 || x >= mode.width_px) {
        continue;
      }
      screen.set_pixel(x, y,
                       pointer_pixel(mode, screen.pixel(x, y), shape.screen_mask.at(index),
                                     shape.cursor_mask.at(index), column));
    }
  }
}

void draw_text_pointer(Video& screen, const Mouse& mouse) {
  const Mouse::CellPosition at = mouse.cell(screen.mode());
  const Cell cell = screen.cell(at.row, at.column);
  const auto word = static_cast<std::uint16_t>(
      ((cell.code | (cell.attribute << 8U)) & text_pointer_and_mask) ^ text_pointer_xor_mask);
  screen.put_cell(
      at.row, at.column,
      Cell{static_cast<std::uint8_t>(word & 0xFFU), static_cast<std::uint8_t>(word >> 8U)});
}

}  // namespace

int pointer_width_px(const ModeInfo& mode) {
  return mode.colours == two_bit_colours ? grid_size / 2 : grid_size;
}

int pointer_pixel(const ModeInfo& mode, int colour, std::uint16_t screen_row,
                  std::uint16_t cursor_row, int pointer_x_px) {
  if (mode.colours == two_bit_colours) {
    // pointer_x_px must be 0 to 7: pixel 0 takes bits 15 and 14, pixel 7 bits 1 and 0. Colour 3
    // with keep 0 and flip 2 becomes 2.
    const auto shift = static_cast<unsigned>(grid_size - 2 - 2 * pointer_x_px);
    const auto keep = static_cast<int>((screen_row >> shift) & 3U);
    const auto flip = static_cast<int>((cursor_row >> shift) & 3U);
    return (colour & keep) ^ flip;
  }
  const auto bit = static_cast<unsigned>(grid_size - 1 - pointer_x_px);
  const bool keep = ((screen_row >> bit) & 1U) != 0;
  const bool flip = ((cursor_row >> bit) & 1U) != 0;
  // Outside the 256-colour mode all the colour bits flip: 15 with 16 colours, 1 with two.
  const int flipped_bits = mode.colours == byte_colours ? byte_mode_flipped_bits : mode.colours - 1;
  int result = keep ? colour : 0;
  if (flip) {
    result ^= flipped_bits;
  }
  return result;
}

Mouse::Pixel pointer_grid_origin(const ModeInfo& mode, const Mouse& mouse) {
  const Mouse::Pixel at = mouse.screen_pixel(mode);
  const int hot_spot_x = mode.colours == two_bit_colours ? floor_half(mouse.shape().hot_spot_x)
                                                         : mouse.shape().hot_spot_x;
  return {at.x - hot_spot_x, at.y - mouse.shape().hot_spot_y};
}

Video with_pointer(const Video& video, const Mouse& mouse) {
  Video screen = video;
  if (mouse.shown()) {
    if (video.mode().graphics) {
      draw_graphics_pointer(screen, mouse);
    } else {
      draw_text_pointer(screen, mouse);
    }
  }
  // Set after the drawing, so the copy's number depends only on the two sources, whatever the
  // drawing did to it.
  screen.set_generation(video.generation() + mouse.generation());
  return screen;
}

}  // namespace pc
