#pragma once

#include <array>
#include <cstdint>

namespace cursor {

// A cursor is 16 x 16 pixels. Points count from 0: x is the column from the left, y the row
// from the top, the way the mouse driver counts the hot spot.
inline constexpr int side = 16;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

inline bool inside(Point point) {
  return point.x >= 0 && point.x < side && point.y >= 0 && point.y < side;
}

// 16 x 16 cells, each set or clear, held as one 16-bit word a row, row 0 first; in each word
// bit 15 is column 0 and bit 0 column 15, as in the mouse driver's masks.
struct Grid {
  std::array<std::uint16_t, side> rows{};

  static Grid filled() {
    Grid grid;
    grid.rows.fill(0xFFFF);
    return grid;
  }
  bool at(Point point) const {
    return inside(point) && ((rows.at(point.y) >> bit(point.x)) & 1U) != 0;
  }
  void put(Point point, bool set) {
    if (!inside(point)) {
      return;
    }
    auto mask = static_cast<std::uint16_t>(1U << bit(point.x));
    auto& row = rows.at(point.y);
    row = static_cast<std::uint16_t>(set ? (row | mask) : (row & ~mask));
  }
  int count() const {
    int total = 0;
    for (std::uint16_t row : rows) {
      for (unsigned word = row; word != 0; word &= word - 1) {
        ++total;
      }
    }
    return total;
  }
  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  static unsigned bit(int x) { return static_cast<unsigned>(side - 1 - x); }
};

}  // namespace cursor
