#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace pc::window {

// Where pixels we hold go, and which of them: the rectangle at (from_x, from_y) of a buffer of
// width_px x height_px pixels, to (to_x, to_y) of the drawable.
struct PixelsPut {
  int width_px = 0;
  int height_px = 0;
  int from_x = 0;
  int from_y = 0;
  int to_x = 0;
  int to_y = 0;
  int put_width_px = 0;
  int put_height_px = 0;
};

// Sends pixels we hold (0x00RRGGBB, as a visual of 8 bits a colour lays them out) to a drawable
// in the connection, without copying them into an image of Xlib's own.
inline void put_pixels(Display* display, Drawable drawable, GC gc, int depth,
                       const std::uint32_t* pixels, const PixelsPut& put) {
  XImage* image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)),
                               static_cast<unsigned>(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)),
                               static_cast<unsigned>(put.width_px),
                               static_cast<unsigned>(put.height_px), 32, put.width_px * 4);
  if (image == nullptr) {
    return;
  }
  XPutImage(display, drawable, gc, image, put.from_x, put.from_y, put.to_x, put.to_y,
            static_cast<unsigned>(put.put_width_px), static_cast<unsigned>(put.put_height_px));
  image->data = nullptr;  // ours, not Xlib's to free
  XDestroyImage(image);
}

}  // namespace pc::window
