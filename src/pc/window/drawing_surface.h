#pragma once

#include <cstdint>
#include <span>

#include "pc/picture/screen_picture.h"
#include "pc/window/window_layout.h"
#include "pc/window/window_placement.h"

namespace pc::window {

// The composed screen at its own pixels (0x00RRGGBB), rows pitch_px apart. What the last frame
// left in it stays there until the screen's size changes.
struct FrameBuffer {
  std::uint32_t* pixels = nullptr;
  int width_px = 0;
  int height_px = 0;
  int pitch_px = 0;

  std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch_px; }
};

// How a frame is shown: where the screen sits in a window of this size and at what scale, and
// what of it changed. A whole frame is all of the window (black around the screen).
struct FrameEnd {
  WindowLayout layout{};
  PixelSize window{};
  bool whole = false;
  std::span<const picture::PixelArea> changed;  // of the screen, when not whole
};

// Where the window's pixels go. The front end composes the screen into the buffer that
// start_frame gives, then names in end_frame what to show; the system scales and places it
// (on the display's side, or by hand) and shows it again by itself when the window is
// uncovered. A canvas in a browser does the same with an image of the buffer.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // The buffer for a screen of this size; empty (no pixels) when none can be had.
  virtual FrameBuffer start_frame(PixelSize screen) = 0;
  virtual void end_frame(const FrameEnd& frame) = 0;
};

}  // namespace pc::window
