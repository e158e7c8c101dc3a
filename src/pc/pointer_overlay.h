#pragma once

#include <cstdint>

#include "pc/mouse.h"
#include "pc/video.h"

namespace pc {

// The screen as the user sees it: a copy of the video with the mouse pointer drawn in, as the
// mouse driver draws it (an unchanged copy while the pointer is hidden). The screen itself is
// never written, so what a program or a form drew is all there when the pointer moves on.
// The copy's generation grows with the video's and the mouse's. Graphics modes: the pointer's
// pixels by pointer_pixel, clipped at the screen's edges. Text modes: the cell under the
// pointer gets the text pointer masks.
Video with_pointer(const Video& video, const Mouse& mouse);

// How many screen pixels one row of the pointer's masks covers: 16, or 8 in the 4-colour mode,
// where each pair of mask bits is one two-bit pixel (the driver applies the masks to the
// screen's bytes there).
int pointer_width_px(const ModeInfo& mode);

// One pixel under the graphics pointer, pointer_x_px pixels from the pointer's left edge, by
// the mouse driver's rule for the mode, on colour numbers: (colour AND screen mask) XOR cursor
// mask, where
// - in the 2- and 16-colour modes a mask bit stands for all of the pixel's colour bits;
// - in the 4-colour mode a pair of mask bits (the left one the high bit) is the two-bit pixel;
// - in the 256-colour mode the screen-mask bit keeps or clears all 8 bits and the cursor-mask
//   bit flips the low four, so the arrow shows white on the black of colour 0.
int pointer_pixel(const ModeInfo& mode, int colour, std::uint16_t screen_row,
                  std::uint16_t cursor_row, int pointer_x_px);

// The screen pixel where the pointer's 16 rows start (the top-left pixel) in a graphics mode.
// The hot spot counts in mask bits, so in the 4-colour mode columns 2k and 2k + 1 of the masks
// both stand at the pointer's pixel k.
Mouse::Pixel pointer_grid_origin(const ModeInfo& mode, const Mouse& mouse);

}  // namespace pc
