#pragma once

#include "cursor/grid.h"
#include "cursor/shape.h"

namespace cursor {

// The moves of a picture. Every move maps each pixel to one place, so the same geometry
// serves a plain grid of set cells and a whole cursor, whose hot spot moves with its pixels.
enum class Move { flip_left_right, flip_top_bottom, rotate_90, rotate_180, rotate_270, shift };

struct Transform {
  Move move = Move::flip_left_right;
  int dx = 0;  // shift only: to the right when positive, -32767 to 32767
  int dy = 0;  // shift only: down when positive, -32767 to 32767
};

// Where a point goes (clockwise rotation); the result may lie outside the picture.
Point moved(Point point, const Transform& transform);
// Where a hot spot goes with its pixels; past 16 bits it wraps as the record's field does.
HotSpot moved(HotSpot hot_spot, const Transform& transform);

// A moved picture and the pixels that fell outside it: set cells of a grid, pixels other than
// "screen shows through" of a cursor. Only a shift can push pixels out.
template <typename Picture>
struct Moved {
  Picture picture;
  int lost_pixels = 0;
};

Moved<Grid> transformed(const Grid& grid, const Transform& transform);
Moved<Shape> transformed(const Shape& shape, const Transform& transform);

// A grid with every cell clear; a cursor that only shows the screen, the hot spot kept.
Grid cleared(const Grid& grid);
Shape cleared(const Shape& shape);

// A grid's set and clear cells swapped; a cursor's white and black pixels swapped (the screen
// and inverted pixels stay).
Grid inverted(const Grid& grid);
Shape inverted(const Shape& shape);

}  // namespace cursor
