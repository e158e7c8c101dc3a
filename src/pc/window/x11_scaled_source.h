#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>

#include <memory>

#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/window/drawing_surface.h"
#include "pc/window/window_layout.h"
#include "pc/window/window_placement.h"

namespace pc::window {

// The picture kept on the X server at its own size, in a pixmap, and drawn into the window
// scaled by the server (RENDER, each pixel a whole block): a whole frame sends the picture's
// pixels once, not the scaled window's. The pixels go through shared memory where the server
// shares it (MIT-SHM), else in the connection.
class X11ScaledSource {
 public:
  // For a visual whose pixels are 0x00RRGGBB; null when the server lacks RENDER or the depth is
  // not 24 (then the window scales its pixels itself).
  static std::unique_ptr<X11ScaledSource> open(Display* display, Window window, Visual* visual,
                                               int depth);
  ~X11ScaledSource();
  X11ScaledSource(const X11ScaledSource&) = delete;
  X11ScaledSource& operator=(const X11ScaledSource&) = delete;

  void put(const FrameBuffer& screen, const picture::PixelArea& area);
  void draw(const WindowRect& rect, const WindowLayout& layout);

 private:
  X11ScaledSource(Display* display, Window window, int depth, XRenderPictFormat* window_format,
                  XRenderPictFormat* source_format);
  void make_pixmap(int width_px, int height_px);
  bool attach_shared_memory(int width_px, int height_px);
  void drop_shared_memory();
  void drop_pixmap();
  void set_scale(int block_width_px, int block_height_px);

  Display* display_;
  Window window_;
  int depth_;
  XRenderPictFormat* source_format_;
  Picture window_picture_ = None;
  Pixmap pixmap_ = None;
  Picture source_picture_ = None;
  GC gc_ = nullptr;
  int width_px_ = 0;
  int height_px_ = 0;
  int block_width_px_ = 0;
  int block_height_px_ = 0;
  bool try_shared_memory_ = false;
  XShmSegmentInfo segment_{};
  XImage* shared_image_ = nullptr;
  bool put_pending_ = false;  // the server may still read the shared image
};

}  // namespace pc::window
