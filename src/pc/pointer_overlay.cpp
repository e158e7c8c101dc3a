#include "pc/pointer_overlay.h"

namespace pc {
namespace {

constexpr int grid_size = 16;

bool mask_bit(std::uint16_t row_word, int column) {
  return ((row_word >> (grid_size - 1 - column)) & 1U) != 0;
}

void draw_graphics_pointer(Video& screen, const Mouse& mouse) {
  const ModeInfo& mode = screen.mode();
  const Mouse::Pixel origin = pointer_grid_origin(mode, mouse);
  const PointerShape& shape = mouse.shape();
  for (int row = 0; row < grid_size; ++row) {
    const int y = origin.y + row;
    if (y < 0 || y >= mode.height_px) {
      continue;
    }
    const auto index = static_cast<std::size_t>(row);
    for (int column = 0; column < grid_size; ++column) {
      const int x = origin.x + column;
      if (x < 0 || x >= mode.width_px) {
        continue;
      }
      screen.set_pixel(
          x, y,
          pointer_pixel(screen.pixel(x, y), mask_bit(shape.screen_mask.at(index), column),
                        mask_bit(shape.cursor_mask.at(index), column), mode.colours));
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

int pointer_pixel(int colour, bool screen_bit, bool cursor_bit, int colours) {
  const int all_bits = colours - 1;
  int result = screen_bit ? colour : 0;
  if (cursor_bit) {
    result ^= all_bits;
  }
  return result;
}

Mouse::Pixel pointer_grid_origin(const ModeInfo& mode, const Mouse& mouse) {
  const Mouse::Pixel at = mouse.screen_pixel(mode);
  return {at.x - mouse.shape().hot_spot_x, at.y - mouse.shape().hot_spot_y};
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
  screen.set_generation(video.generation() + mouse.generation());
  return screen;
}

}  // namespace pc
