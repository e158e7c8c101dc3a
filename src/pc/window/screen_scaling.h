#pragma once

#include <array>
#include <cstdint>

#include "pc/picture/screen_picture.h"
#include "pc/window/drawing_surface.h"
#include "pc/window/window_layout.h"
#include "pc/window/window_placement.h"

namespace pc::window {

// The part of a that lies in b.
WindowRect intersection(const WindowRect& a, const WindowRect& b);

// The window's rectangle that an area of the screen covers at the layout, within the window.
WindowRect window_rect_of(const picture::PixelArea& area, const WindowLayout& layout,
                          PixelSize window);

// The black around the screen: above, below, left and right of it (some of them empty).
std::array<WindowRect, 4> margins_of(const WindowLayout& layout, PixelSize window);

// A place to draw scaled pixels into (0x00RRGGBB, rows pitch_px apart) for one rectangle of the
// window.
struct Canvas {
  std::uint32_t* pixels = nullptr;
  int pitch_px = 0;
};

// Where a system that scales by hand puts the scaled pixels of one rectangle of the window,
// and how it sends them on.
class ScaledTarget {
 public:
  virtual ~ScaledTarget() = default;
  virtual Canvas canvas(const WindowRect& rect) = 0;
  virtual void commit(const WindowRect& rect) = 0;
};

// Scales an area of the screen into the window, each pixel a whole block of the layout, in
// bands of whole lines of at most band_capacity_px pixels each; the window rectangle it covers.
WindowRect scale_area(const FrameBuffer& screen, const picture::PixelArea& area,
                      const WindowLayout& layout, PixelSize window, int band_capacity_px,
                      ScaledTarget& target);

}  // namespace pc::window
