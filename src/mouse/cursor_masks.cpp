#include "mouse/cursor_masks.h"

#include "cursor/record.h"

namespace qvmouse {
namespace {

constexpr int grid_size = 16;

}  // namespace

cursor::Grid pixels_of(const CursorGrid& grid) {
  cursor::Grid pixels;
  for (int row = 1; row <= grid_size; ++row) {
    for (int column = 1; column <= grid_size; ++column) {
      pixels.put({column - 1, row - 1}, grid.cell(row, column) == 1);
    }
  }
  return pixels;
}

void fill_grid(CursorGrid& grid, const cursor::Grid& pixels) {
  for (int row = 1; row <= grid_size; ++row) {
    for (int column = 1; column <= grid_size; ++column) {
      grid.cell(row, column) = pixels.at({column - 1, row - 1}) ? 1 : 0;
    }
  }
}

CursorRecord make_cursor_record(const CursorGrid& grid, std::int16_t hot_spot_column,
                                std::int16_t hot_spot_row) {
  return make_cursor_record(grid, KeptScreenBits{}, hot_spot_column, hot_spot_row);
}

CursorRecord make_cursor_record(const CursorGrid& grid, const KeptScreenBits& bits,
                                std::int16_t hot_spot_column, std::int16_t hot_spot_row) {
  // The arithmetic wraps as the 16-bit field does: a column of -32768 is stored as 32767.
  cursor::HotSpot hot_spot{static_cast<std::int16_t>(hot_spot_column - 1),
                           static_cast<std::int16_t>(hot_spot_row - 1)};
  cursor::Shape shape = cursor::editor_shape(pixels_of(grid), hot_spot);
  shape.screen_mask = screen_mask_of(shape.cursor_mask, bits);
  return cursor::to_record(shape);
}

void fill_grid_from_cursor_mask(CursorGrid& grid, std::span<const std::uint8_t, mask_size> mask) {
  fill_grid(grid, cursor::mask_from_bytes(mask));
}

}  // namespace qvmouse
