#pragma once

#include <cstdint>
#include <iosfwd>

#include "cursor/grid.h"

namespace cursor {

// What the pointer does to one pixel of the screen: the screen is ANDed with the screen mask,
// then XORed with the cursor mask.
//   screen mask 1, cursor mask 0: the screen shows through
//   screen mask 0, cursor mask 0: black
//   screen mask 0, cursor mask 1: white
//   screen mask 1, cursor mask 1: the screen pixel inverted
enum class Pixel { screen, black, white, inverted };

// The hot spot as the record stores it: the pixel's x and y counted from 0. It may lie outside
// the picture; the editor stores whatever column and row were chosen.
struct HotSpot {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const HotSpot&, const HotSpot&) = default;
};

// A whole cursor: the hot spot and both masks.
struct Shape {
  HotSpot hot_spot;
  Grid screen_mask = Grid::filled();
  Grid cursor_mask;

  Pixel at(Point point) const {
    bool screen = screen_mask.at(point);
    bool cursor = cursor_mask.at(point);
    if (screen) {
      return cursor ? Pixel::inverted : Pixel::screen;
    }
    return cursor ? Pixel::white : Pixel::black;
  }
  void put(Point point, Pixel pixel) {
    screen_mask.put(point, pixel == Pixel::screen || pixel == Pixel::inverted);
    cursor_mask.put(point, pixel == Pixel::white || pixel == Pixel::inverted);
  }
  int count(Pixel pixel) const {
    int total = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        total += at({x, y}) == pixel ? 1 : 0;
      }
    }
    return total;
  }
  friend bool operator==(const Shape&, const Shape&) = default;
};

// The shape as its hot spot and 16 rows of glyphs (qvcursor's text picture), so that a test
// that compares shapes shows the pictures instead of the record's bytes. Declared beside the
// shape so that every test that compares shapes sees it.
void PrintTo(const Shape& shape, std::ostream* out);

}  // namespace cursor
