#include "cursor/desktop_image.h"

#include <algorithm>

#include "cursor/image_sizes.h"

namespace cursor {

DesktopImage desktop_image(const Shape& shape, int size) {
  DesktopImage image;
  image.size = size;
  image.argb.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Pixel pixel = shape.at({source_pixel(x, size), source_pixel(y, size)});
      image.argb.push_back(pixel == Pixel::screen  ? transparent_argb
                           : pixel == Pixel::white ? white_argb
                                                   : black_argb);
    }
  }
  image.hot_spot = {hot_spot_pixel(std::clamp<int>(shape.hot_spot.x, 0, side - 1), size),
                    hot_spot_pixel(std::clamp<int>(shape.hot_spot.y, 0, side - 1), size)};
  return image;
}

}  // namespace cursor
