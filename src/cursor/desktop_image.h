#pragma once

#include <cstdint>
#include <vector>

#include "cursor/formats.h"
#include "cursor/pixel_index.h"
#include "cursor/shape.h"

namespace cursor {

// The cursor as a desktop draws it: an image of `size` pixels a side drawn by whole pixels (see
// image_sizes.h), each pixel ARGB: opaque black, opaque white or fully transparent, the same
// premultiplied or not; and the hot spot in its pixel's cell,
// on the nearest pixel where it lies outside the picture. A desktop has no inverted pixel: it is
// drawn as `inverted` says, on the 16 x 16 shape before it is scaled, so the rim of an outline
// is one pixel of the cursor wide at every size.
struct DesktopImage {
  int size = 0;
  std::vector<std::uint32_t> argb;  // row by row, the top row first
  Point hot_spot;

  std::uint32_t at(int x, int y) const { return argb[pixel_index(x, y, size)]; }
};

inline constexpr std::uint32_t transparent_argb = 0;
inline constexpr std::uint32_t black_argb = 0xFF000000;
inline constexpr std::uint32_t white_argb = 0xFFFFFFFF;

DesktopImage desktop_image(const Shape& shape, int size, InvertedAs inverted);

// The shape with its inverted pixels drawn black or white; outlined, black, and each see-through
// pixel next to one of them (across or corner to corner) white.
Shape without_inversion(const Shape& shape, InvertedAs inverted);

}  // namespace cursor
