#pragma once

#include <array>
#include <string_view>

#include "cursor/shape.h"

namespace cursor {

// How much of a cursor stays visible over the screens a pointer crosses: white, black and
// mid-grey, where a plain inversion (255 - grey) all but matches the screen.
struct Background {
  std::string_view name;
  int grey = 0;
};
inline constexpr std::array<Background, 3> check_backgrounds{
    {{"white", 255}, {"black", 0}, {"grey", 128}}};

// A pixel stays visible where it differs from the screen by at least a quarter of the range.
inline constexpr int visible_contrast = 64;

// The grey a pixel shows over a screen of this grey.
int shown_over(Pixel pixel, int grey);

struct Visibility {
  int drawn = 0;               // the pixels that are not see-through
  std::array<int, 3> visible;  // over each of check_backgrounds
};
Visibility visibility_of(const Shape& shape);

// Whether the shape all but disappears over the background: fewer than a quarter of its drawn
// pixels stay visible there.
bool all_but_disappears(const Visibility& visibility, std::size_t background);

}  // namespace cursor
