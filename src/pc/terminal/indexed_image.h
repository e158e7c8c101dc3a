#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/picture/palette.h"

namespace pc::terminal {

// A piece of the screen's image at the terminal's own pixels: each pixel a number into its
// list of colours (at most 256, as the screen modes have), row by row. Where `kept` is given
// (one a pixel, row by row), a pixel marked 1 is as the terminal shows it already: a sixel
// leaves it untouched.
struct IndexedImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<picture::Rgb> colours;
  std::vector<std::uint8_t> kept;

  // Where pixel (x, y) lies in `pixels` and in `kept`.
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) +
           static_cast<std::size_t>(x);
  }
  std::uint8_t* row(int y) { return pixels.data() + index(0, y); }
  const std::uint8_t* row(int y) const { return pixels.data() + index(0, y); }
};

}  // namespace pc::terminal
