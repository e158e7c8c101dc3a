#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cursor/record.h"
#include "mouse/screen_bits.h"
#include "mouse/utility.h"

namespace qvmouse {

// The record's layout and the mask rule live in the cursor layer, shared with qvcursor; here
// they meet the editor's grid, whose rows and columns count from 1. In each mask word bit 15
// is column 1 and bit 0 column 16, so the word's first byte holds columns 9 to 16 and its
// second byte columns 1 to 8.
using cursor::cursor_mask_offset;
using cursor::mask_size;

// The editor's cells as the cursor layer's grid (whose transforms the grid tools use), and
// back: only cells equal to 1 count as set; every cell is written, 1 or 0.
cursor::Grid pixels_of(const CursorGrid& grid);
void fill_grid(CursorGrid& grid, const cursor::Grid& pixels);

// The record for the grid: the hot spot is stored as given, without any range test; the
// screen mask clears the shape and every cell that touches it along a side; the cursor mask is
// the shape. Only cells equal to 1 count as set.
CursorRecord make_cursor_record(const CursorGrid& grid, std::int16_t hot_spot_column,
                                std::int16_t hot_spot_row);
// The same with the kept screen-mask bits in place of the rule's.
CursorRecord make_cursor_record(const CursorGrid& grid, const KeptScreenBits& bits,
                                std::int16_t hot_spot_column, std::int16_t hot_spot_row);

// Writes every cell of the grid from a cursor mask: 1 where the bit is set, 0 where it is clear.
void fill_grid_from_cursor_mask(CursorGrid& grid, std::span<const std::uint8_t, mask_size> mask);

}  // namespace qvmouse
