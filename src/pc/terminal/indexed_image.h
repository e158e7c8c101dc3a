#pragma once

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
};

}  // namespace pc::terminal
