#include "mouse/cursor_masks.h"

namespace qvmouse {
namespace {

constexpr int grid_size = 16;

bool is_set(const CursorGrid& grid, int row, int column) {
  return grid.cell(row, column) == 1;
}

// A screen-mask bit is 0 on the shape and next to it along a side; the neighbours never lie
// past the grid's edge and never wrap from one row into the next.
bool screen_bit(const CursorGrid& grid, int row, int column) {
  bool covered = is_set(grid, row, column);
  covered = covered || (row > 1 && is_set(grid, row - 1, column));
  covered = covered || (row < grid_size && is_set(grid, row + 1, column));
  covered = covered || (column > 1 && is_set(grid, row, column - 1));
  covered = covered || (column < grid_size && is_set(grid, row, column + 1));
  return !covered;
}

void put_word(CursorRecord& record, std::size_t offset, std::int16_t value) {
  auto bits = static_cast<std::uint16_t>(value);
  record.at(offset) = static_cast<std::uint8_t>(bits & 0xFFU);
  record.at(offset + 1) = static_cast<std::uint8_t>(bits >> 8U);
}

// One mask byte of a row: eight columns from `first_column`, the leftmost in the top bit.
template <typename BitOf>
std::uint8_t mask_byte(int first_column, BitOf bit_of) {
  unsigned byte = 0;
  for (int column = first_column; column < first_column + 8; ++column) {
    byte = (byte << 1U) | (bit_of(column) ? 1U : 0U);
  }
  return static_cast<std::uint8_t>(byte);
}

template <typename BitOf>
void put_mask(CursorRecord& record, std::size_t offset, BitOf bit_of) {
  for (int row = 1; row <= grid_size; ++row) {
    auto at = offset + 2 * static_cast<std::size_t>(row - 1);
    record.at(at) = mask_byte(9, [&](int column) { return bit_of(row, column); });
    record.at(at + 1) = mask_byte(1, [&](int column) { return bit_of(row, column); });
  }
}

}  // namespace

CursorRecord make_cursor_record(const CursorGrid& grid, std::int16_t hot_spot_column,
                                std::int16_t hot_spot_row) {
  CursorRecord record{};
  // The arithmetic wraps as the 16-bit field does: a column of -32768 is stored as 32767.
  put_word(record, hot_spot_x_offset, static_cast<std::int16_t>(hot_spot_column - 1));
  put_word(record, hot_spot_y_offset, static_cast<std::int16_t>(hot_spot_row - 1));
  put_mask(record, screen_mask_offset,
           [&](int row, int column) { return screen_bit(grid, row, column); });
  put_mask(record, cursor_mask_offset,
           [&](int row, int column) { return is_set(grid, row, column); });
  return record;
}

void fill_grid_from_cursor_mask(CursorGrid& grid, std::span<const std::uint8_t, mask_size> mask) {
  for (int row = 1; row <= grid_size; ++row) {
    auto at = 2 * static_cast<std::size_t>(row - 1);
    unsigned right_half = mask[at];     // columns 9 to 16
    unsigned left_half = mask[at + 1];  // columns 1 to 8
    for (int bit = 0; bit < 8; ++bit) {
      unsigned top_first = 7U - static_cast<unsigned>(bit);
      grid.cell(row, 1 + bit) = static_cast<std::int16_t>((left_half >> top_first) & 1U);
      grid.cell(row, 9 + bit) = static_cast<std::int16_t>((right_half >> top_first) & 1U);
    }
  }
}

}  // namespace qvmouse
