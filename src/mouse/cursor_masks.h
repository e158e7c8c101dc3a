#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mouse/utility.h"

namespace qvmouse {

// Layout of a cursor description file's one record, integers little-endian: the hot spot
// (x then y, each one less than its column and row), then 16 screen-mask words and 16
// cursor-mask words, grid row 1 first. In each word bit 15 is column 1 and bit 0 column 16, so
// the word's first byte holds columns 9 to 16 and its second byte columns 1 to 8.
inline constexpr std::size_t hot_spot_x_offset = 0;
inline constexpr std::size_t hot_spot_y_offset = 2;
inline constexpr std::size_t screen_mask_offset = 4;
inline constexpr std::size_t cursor_mask_offset = 36;
inline constexpr std::size_t mask_size = 32;

// The record for the grid: the hot spot is stored as given, without any range test; the
// screen mask clears the shape and every cell that touches it along a side; the cursor mask is
// the shape. Only cells equal to 1 count as set.
CursorRecord make_cursor_record(const CursorGrid& grid, std::int16_t hot_spot_column,
                                std::int16_t hot_spot_row);

// Writes every cell of the grid from a cursor mask: 1 where the bit is set, 0 where it is clear.
void fill_grid_from_cursor_mask(CursorGrid& grid, std::span<const std::uint8_t, mask_size> mask);

}  // namespace qvmouse
