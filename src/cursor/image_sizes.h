#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cursor/grid.h"
#include "cursor/shape.h"

namespace cursor {

// The sizes a desktop image of the cursor may have: a multiple of 8 from 16 to 256 pixels a
// side. Each is drawn from the 16 x 16 shape by whole pixels, never blended, and is the inverse
// of the block rule of --fit, so that every size reads back exactly: source column x covers the
// target columns from x * size / 16 up to (x + 1) * size / 16, rounded down (rows the same). A
// multiple of 16 draws every pixel as a square; the others give of each two pixels the second
// one more: at 24 (three for two) the first is drawn once and the second twice.
inline constexpr int smallest_image_size = 16;
inline constexpr int largest_image_size = 256;

inline bool is_image_size(int size) {
  return size >= smallest_image_size && size <= largest_image_size && size % 8 == 0;
}

// The source pixel (column or row) that target pixel `target` of an image `size` a side shows.
inline int source_pixel(int target, int size) {
  return (target * side + side / 2) / size;
}

// Where the hot spot of source pixel `source` goes: the first pixel of its cell that, scaled
// back alone (times 16 / size, rounded down, as readers take a hot spot), is the source pixel
// again. At 24 the hot spot of pixel 7 goes to 11, not 10.
inline int hot_spot_pixel(int source, int size) {
  return (source * size + side - 1) / side;
}

// The sizes asked for, or the format's own when none are.
inline std::vector<int> sizes_or(std::span<const int> asked, std::span<const int> fallback) {
  std::vector<int> sizes(asked.begin(), asked.end());
  return sizes.empty() ? std::vector<int>(fallback.begin(), fallback.end()) : sizes;
}

// The first size that is no image size, if one is not: for the writers' messages.
inline std::optional<int> wrong_image_size(std::span<const int> sizes) {
  auto wrong =
      std::find_if(sizes.begin(), sizes.end(), [](int size) { return !is_image_size(size); });
  return wrong == sizes.end() ? std::nullopt : std::optional<int>(*wrong);
}

inline std::string wrong_size_message(int size) {
  return "an image is 16 to 256 pixels a side, a multiple of 8, not " + std::to_string(size);
}

}  // namespace cursor
