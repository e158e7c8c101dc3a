#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "cursor/shape.h"

namespace cursor {

// A cursor description file is one record of 68 bytes, integers little-endian: the hot spot
// (x, then y, 16-bit signed), then 16 screen-mask words and 16 cursor-mask words, row 0
// first. These are exactly the parameters of the mouse driver's define-graphics-cursor
// service: BX and CX, and the 32 words ES:DX points at.
inline constexpr std::size_t record_size = 68;
inline constexpr std::size_t hot_spot_x_offset = 0;
inline constexpr std::size_t hot_spot_y_offset = 2;
inline constexpr std::size_t screen_mask_offset = 4;
inline constexpr std::size_t cursor_mask_offset = 36;
inline constexpr std::size_t mask_size = 32;
inline constexpr std::size_t record_words = record_size / 2;

using Record = std::array<std::uint8_t, record_size>;

Record to_record(const Shape& shape);
Shape from_record(std::span<const std::uint8_t, record_size> record);

// The record as the 34 words the mouse driver takes, in order: x, y, screen mask, cursor mask.
std::array<std::uint16_t, record_words> record_words_of(const Shape& shape);
Shape shape_from_words(std::span<const std::uint16_t, record_words> words);

// The cursor mask alone, as the editor reads it back into its grid.
Grid mask_from_bytes(std::span<const std::uint8_t, mask_size> bytes);

// The editor's rule for its grid of set cells: the set cells are the pointer, drawn white
// (cursor mask 1); the screen mask is 0 on the set cells and on every cell that touches one
// along a side (not at a corner), which draws a black outline; the rest shows the screen.
Grid screen_mask_for(const Grid& pixels);
Shape editor_shape(const Grid& pixels, HotSpot hot_spot);

}  // namespace cursor
