#include "cursor/visibility.h"

#include <cstdlib>

namespace cursor {

int shown_over(Pixel pixel, int grey) {
  switch (pixel) {
    case Pixel::screen:
      return grey;
    case Pixel::black:
      return 0;
    case Pixel::white:
      return 255;
    case Pixel::inverted:
      break;
  }
  return 255 - grey;
}

Visibility visibility_of(const Shape& shape) {
  Visibility visibility{0, {}};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      Pixel pixel = shape.at({x, y});
      visibility.drawn += pixel == Pixel::screen ? 0 : 1;
      for (std::size_t i = 0; i < check_backgrounds.size(); ++i) {
        int grey = check_backgrounds.at(i).grey;
        visibility.visible.at(i) += std::abs(shown_over(pixel, grey) - grey) >= visible_contrast;
      }
    }
  }
  return visibility;
}

bool all_but_disappears(const Visibility& visibility, std::size_t background) {
  return 4 * visibility.visible.at(background) < visibility.drawn;
}

}  // namespace cursor
