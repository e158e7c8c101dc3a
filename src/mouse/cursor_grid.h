#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace qvmouse {

// The 16 x 16 cells of the shape being edited: cell (row r, column c) is element
// (r - 1) * 16 + c, so the cells are elements 1 to 256; element 0 is never touched and element
// 257 is cleared with the cells and never read.
struct CursorGrid {
  std::array<std::int16_t, 258> elements{};

  static bool in_range(int row, int column) {
    return row >= 1 && row <= 16 && column >= 1 && column <= 16;
  }
  std::int16_t& cell(int row, int column) { return elements.at((row - 1) * 16 + column); }
  std::int16_t cell(int row, int column) const { return elements.at((row - 1) * 16 + column); }
  void clear() { std::fill(elements.begin() + 1, elements.end(), std::int16_t{0}); }
};

}  // namespace qvmouse
