#include "cursor/desktop_image.h"

#include <algorithm>

#include "cursor/image_sizes.h"

namespace cursor {

namespace {

bool next_to_inverted(const Shape& shape, Point point) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      Point near{point.x + dx, point.y + dy};
      if (inside(near) && shape.at(near) == Pixel::inverted) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

Shape without_inversion(const Shape& shape, InvertedAs inverted) {
  Shape drawn = shape;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      Pixel pixel = shape.at({x, y});
      if (pixel == Pixel::inverted) {
        drawn.put({x, y}, inverted == InvertedAs::white ? Pixel::white : Pixel::black);
      } else if (pixel == Pixel::screen && inverted == InvertedAs::outline &&
                 next_to_inverted(shape, {x, y})) {
        drawn.put({x, y}, Pixel::white);
      }
    }
  }
  return drawn;
}

DesktopImage desktop_image(const Shape& original, int size, InvertedAs inverted) {
  Shape shape = without_inversion(original, inverted);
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
