#include "cursor/transforms.h"

#include <cstdint>

namespace cursor {
namespace {

constexpr int last = side - 1;

// Every pixel of `from` is put at its new place in `onto`, which starts empty; a non-empty
// pixel whose place lies outside is counted as lost.
template <typename Picture>
int move_pixels(const Picture& from, const Transform& transform, Picture& onto) {
  int lost = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      auto value = from.at({x, y});
      Point to = moved(Point{x, y}, transform);
      if (inside(to)) {
        onto.put(to, value);
      } else if (value != decltype(value){}) {
        ++lost;
      }
    }
  }
  return lost;
}

}  // namespace

Point moved(Point point, const Transform& transform) {
  switch (transform.move) {
    case Move::flip_left_right:
      return {last - point.x, point.y};
    case Move::flip_top_bottom:
      return {point.x, last - point.y};
    case Move::rotate_90:
      return {last - point.y, point.x};
    case Move::rotate_180:
      return {last - point.x, last - point.y};
    case Move::rotate_270:
      return {point.y, last - point.x};
    case Move::shift:
      return {point.x + transform.dx, point.y + transform.dy};
  }
  return point;
}

Moved<Grid> transformed(const Grid& grid, const Transform& transform) {
  Moved<Grid> result;
  result.lost_pixels = move_pixels(grid, transform, result.picture);
  return result;
}

Moved<Shape> transformed(const Shape& shape, const Transform& transform) {
  Moved<Shape> result;
  result.lost_pixels = move_pixels(shape, transform, result.picture);
  result.picture.hot_spot = moved(shape.hot_spot, transform);
  return result;
}

HotSpot moved(HotSpot hot_spot, const Transform& transform) {
  Point hot = moved(Point{hot_spot.x, hot_spot.y}, transform);
  return {static_cast<std::int16_t>(hot.x), static_cast<std::int16_t>(hot.y)};
}

Grid cleared(const Grid& /*grid*/) {
  return Grid{};
}

Shape cleared(const Shape& shape) {
  Shape result;
  result.hot_spot = shape.hot_spot;
  return result;
}

Grid inverted(const Grid& grid) {
  Grid result;
  for (std::size_t row = 0; row < grid.rows.size(); ++row) {
    result.rows.at(row) = static_cast<std::uint16_t>(~grid.rows.at(row));
  }
  return result;
}

Shape inverted(const Shape& shape) {
  Shape result = shape;
  for (std::size_t row = 0; row < shape.screen_mask.rows.size(); ++row) {
    // Where the screen mask is 0 the pixel is black or white: flip its cursor bit.
    auto drawn = static_cast<std::uint16_t>(~shape.screen_mask.rows.at(row));
    result.cursor_mask.rows.at(row) =
        static_cast<std::uint16_t>(shape.cursor_mask.rows.at(row) ^ drawn);
  }
  return result;
}

}  // namespace cursor
