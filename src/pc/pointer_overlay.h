#pragma once

#include "pc/mouse.h"
#include "pc/video.h"

namespace pc {

// The screen as the user sees it: a copy of the video with the mouse pointer drawn in, as the
// mouse driver draws it (an unchanged copy while the pointer is hidden). The screen itself is
// never written, so what a program or a form drew is all there when the pointer moves on.
// The copy's generation grows with the video's and the mouse's.
//
// Graphics modes: the 16 x 16 pixels from the pointer's position minus the hot spot become
// (pixel AND screen-mask bit) XOR cursor-mask bit, clipped at the screen's edges. Text modes:
// the cell under the pointer gets the text pointer masks.
Video with_pointer(const Video& video, const Mouse& mouse);

// One pixel under the graphics pointer: a clear screen-mask bit clears all of the pixel's
// colour bits, a set cursor-mask bit flips all of them within the mode's colours.
int pointer_pixel(int colour, bool screen_bit, bool cursor_bit, int colours);

// The screen pixel where the pointer's 16 x 16 grid starts (its top-left pixel) in a graphics
// mode, for front ends that draw the pointer over pixels of their own.
Mouse::Pixel pointer_grid_origin(const ModeInfo& mode, const Mouse& mouse);

}  // namespace pc
