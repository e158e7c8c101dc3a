#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/picture/palette.h"

namespace pc {
class Video;
}

namespace pc::picture {

// The emulated screen at its exact pixels, one 0xRRGGBB a pixel, row by row.
struct Picture {
  int width_px = 0;
  int height_px = 0;
  // How many times each line is shown on the mode's monitor: 2 for the 200-line modes, whose
  // pixels were twice as tall as wide; 1 otherwise. The picture itself keeps one line each.
  int line_repeat = 1;
  // How many times each column is shown: 2 for the 320-pixel screens, whose pixels were twice
  // as wide as those of the 640-pixel ones; 1 otherwise.
  int column_repeat = 1;
  int cell_width_px = 8;  // the text cell, for finding the cell under a pixel
  int cell_height_px = 16;
  std::vector<Rgb> pixels;

  // Where pixel (x, y) lies in `pixels`, counted in std::size_t so that no int product
  // overflows on the way.
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) +
           static_cast<std::size_t>(x);
  }
  Rgb at(int x, int y) const { return pixels[index(x, y)]; }
  Rgb* row(int y) { return pixels.data() + index(0, y); }
  const Rgb* row(int y) const { return pixels.data() + index(0, y); }
  bool operator==(const Picture&) const = default;
};

struct PictureOptions {
  bool text_cursor_lit = true;  // the blinking cursor's phase
};

// The screen without the mouse pointer, composed as compose_screen does
// (pc/picture/screen_picture.h): text cells in the adapter's font, drawn into the pixels in a
// graphics mode, and the text cursor as two lines near its cell's bottom. Reuses the
// picture's storage.
void render_picture(const Video& video, const PictureOptions& options, Picture& picture);
Picture render_picture(const Video& video, const PictureOptions& options = {});

}  // namespace pc::picture
