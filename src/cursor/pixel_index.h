#pragma once

#include <cstddef>

namespace cursor {

// Where pixel (x, y) lies in a picture kept row by row, the top row first, `width` pixels a
// row: counted in std::size_t, so that no product of two ints can overflow on the way.
constexpr std::size_t pixel_index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

}  // namespace cursor
