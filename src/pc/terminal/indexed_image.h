#pragma once

#include <cstdint>
#include <vector>

#include "pc/picture/palette.h"

namespace pc::terminal {

// A piece of the screen's image at the terminal's own pixels: each pixel a number into its
// list of colours (at most 256, as the screen modes have), row by row.
struct IndexedImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<picture::Rgb> colours;
};

}  // namespace pc::terminal
