#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/window/drawing_surface.h"
#include "pc/window/x11_scaled_source.h"

namespace pc::window {

// The X window's pixels. The screen is kept on our side at its own size; a frame sends what
// changed of it, scaled by the server where it can (x11_scaled_source.h), else scaled here and
// sent in bands, so a whole frame is never held twice. The window keeps no pixels of its own:
// it is drawn from the screen kept here when it is first mapped and whenever it is uncovered.
class X11Surface final : public DrawingSurface {
 public:
  X11Surface(Display* display, Window window);
  ~X11Surface() override;
  X11Surface(const X11Surface&) = delete;
  X11Surface& operator=(const X11Surface&) = delete;

  FrameBuffer start_frame(PixelSize screen) override;
  void end_frame(const FrameEnd& frame) override;
  // The window was uncovered (mapped the first time): all of it is drawn again.
  void repaint();
  // What the window shows, read from the server.
  picture::Picture read_back(PixelSize window) const;

 private:
  void draw(const FrameEnd& frame);
  void draw_area(const picture::PixelArea& area, const FrameEnd& frame);
  void fill_black(const WindowRect& rect);
  void put_band(const WindowRect& rect);
  XImage* converted_image(const WindowRect& rect);
  unsigned long pixel_of(std::uint32_t rgb) const;
  std::uint32_t rgb_of(unsigned long pixel) const;
  FrameBuffer buffer();

  Display* display_ = nullptr;
  Window window_ = None;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  GC gc_ = nullptr;
  bool direct_ = false;                      // the visual's pixels are 0x00RRGGBB
  std::unique_ptr<X11ScaledSource> scaled_;  // none where the server cannot scale
  std::vector<std::uint32_t> screen_;
  PixelSize screen_size_{};
  std::vector<std::uint32_t> band_;
  WindowLayout layout_{};  // of the last frame, for drawing it again
  PixelSize window_size_{};
  bool has_frame_ = false;
  bool exposed_ = false;  // drawn into only once the server shows the window
};

}  // namespace pc::window
