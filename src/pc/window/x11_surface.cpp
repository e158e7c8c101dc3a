#include "pc/window/x11_surface.h"

#include <X11/Xutil.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <utility>

#include "pc/window/screen_scaling.h"
#include "pc/window/window_connection.h"
#include "pc/window/x11_image.h"

namespace pc::window {
namespace {

// One band of pixels sent at a time: a whole frame is never held twice.
constexpr int band_capacity_px = 128 * 1024;

int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1UL) == 0) {
    mask >>= 1U;
    ++shift;
  }
  return shift;
}

// The bands that this side scales, each sent as an image when it is full.
class BandTarget final : public ScaledTarget {
 public:
  BandTarget(std::vector<std::uint32_t>& band, std::function<void(const WindowRect&)> put)
      : band_(band), put_(std::move(put)) {}
  Canvas canvas(const WindowRect& rect) override {
    band_.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    return Canvas{band_.data(), rect.w};
  }
  void commit(const WindowRect& rect) override { put_(rect); }

 private:
  std::vector<std::uint32_t>& band_;
  std::function<void(const WindowRect&)> put_;
};

}  // namespace

X11Surface::X11Surface(Display* display, Window window)
    : display_(display),
      window_(window),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))),
      // The display's own GC (foreground black, pixel 0): nothing of ours to free, even when
      // the connection is gone.
      gc_(DefaultGC(display, DefaultScreen(display))) {
  direct_ = visual_->c_class == TrueColor && visual_->red_mask == 0xFF0000UL &&
            visual_->green_mask == 0xFF00UL && visual_->blue_mask == 0xFFUL &&
            (depth_ == 24 || depth_ == 32);
  if (direct_) {
    scaled_ = X11ScaledSource::open(display_, window_, visual_, depth_);
  }
}

X11Surface::~X11Surface() = default;

FrameBuffer X11Surface::buffer() {
  return FrameBuffer{screen_.data(), screen_size_.width_px, screen_size_.height_px,
                     screen_size_.width_px};
}

FrameBuffer X11Surface::start_frame(PixelSize screen) {
  if (screen != screen_size_) {
    screen_.assign(
        static_cast<std::size_t>(screen.width_px) * static_cast<std::size_t>(screen.height_px), 0);
    screen_size_ = screen;
  }
  return buffer();
}

void X11Surface::end_frame(const FrameEnd& frame) {
  layout_ = frame.layout;
  window_size_ = frame.window;
  has_frame_ = true;
  if (exposed_) {
    draw(frame);
  }
}

void X11Surface::repaint() {
  exposed_ = true;
  if (has_frame_) {
    draw(FrameEnd{layout_, window_size_, true, {}});
  }
}

void X11Surface::draw(const FrameEnd& frame) {
  if (connection_lost()) {
    return;
  }
  if (frame.whole) {
    for (const WindowRect& margin : margins_of(frame.layout, frame.window)) {
      if (!margin.empty()) {
        fill_black(margin);
      }
    }
    draw_area(picture::PixelArea{0, 0, screen_size_.width_px, screen_size_.height_px}, frame);
  } else {
    for (const picture::PixelArea& area : frame.changed) {
      draw_area(area, frame);
    }
  }
  XFlush(display_);
}

void X11Surface::draw_area(const picture::PixelArea& area, const FrameEnd& frame) {
  if (scaled_ == nullptr) {
    BandTarget target(band_, [this](const WindowRect& rect) { put_band(rect); });
    static_cast<void>(
        scale_area(buffer(), area, frame.layout, frame.window, band_capacity_px, target));
    return;
  }
  const WindowRect drawn = window_rect_of(area, frame.layout, frame.window);
  if (!drawn.empty()) {
    scaled_->put(buffer(), area);
    scaled_->draw(drawn, frame.layout);
  }
}

void X11Surface::fill_black(const WindowRect& rect) {
  XFillRectangle(display_, window_, gc_, rect.x, rect.y, static_cast<unsigned>(rect.w),
                 static_cast<unsigned>(rect.h));
}

void X11Surface::put_band(const WindowRect& rect) {
  if (connection_lost() || rect.empty()) {
    return;
  }
  if (direct_) {
    put_pixels(display_, window_, gc_, depth_, band_.data(),
               PixelsPut{rect.w, rect.h, 0, 0, rect.x, rect.y, rect.w, rect.h});
    return;
  }
  XImage* image = converted_image(rect);
  if (image == nullptr) {
    return;
  }
  XPutImage(display_, window_, gc_, image, 0, 0, rect.x, rect.y, static_cast<unsigned>(rect.w),
            static_cast<unsigned>(rect.h));
  XDestroyImage(image);
}

// Other visuals: each pixel put through the visual's masks.
XImage* X11Surface::converted_image(const WindowRect& rect) {
  XImage* image =
      XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                   static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h), 32, 0);
  if (image == nullptr) {
    return nullptr;
  }
  image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) *
                                               static_cast<std::size_t>(rect.h)));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return nullptr;
  }
  for (int y = 0; y < rect.h; ++y) {
    for (int x = 0; x < rect.w; ++x) {
      XPutPixel(image, x, y,
                pixel_of(band_[static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.w) +
                               static_cast<std::size_t>(x)]));
    }
  }
  return image;
}

unsigned long X11Surface::pixel_of(std::uint32_t rgb) const {
  const auto channel = [](std::uint32_t value, unsigned long mask) {
    const int shift = shift_of(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    return ((static_cast<unsigned long>(value) * top + 127) / 255) << static_cast<unsigned>(shift);
  };
  return channel((rgb >> 16U) & 0xFFU, visual_->red_mask) |
         channel((rgb >> 8U) & 0xFFU, visual_->green_mask) |
         channel(rgb & 0xFFU, visual_->blue_mask);
}

std::uint32_t X11Surface::rgb_of(unsigned long pixel) const {
  const auto channel = [pixel](unsigned long mask) {
    const int shift = shift_of(mask);
    const unsigned long top = mask >> static_cast<unsigned>(shift);
    return top == 0 ? 0U
                    : static_cast<std::uint32_t>(
                          (((pixel & mask) >> static_cast<unsigned>(shift)) * 255 + top / 2) / top);
  };
  return (channel(visual_->red_mask) << 16U) | (channel(visual_->green_mask) << 8U) |
         channel(visual_->blue_mask);
}

picture::Picture X11Surface::read_back(PixelSize window) const {
  picture::Picture out;
  if (connection_lost()) {
    return out;
  }
  XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(window.width_px),
                            static_cast<unsigned>(window.height_px), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return out;
  }
  out.width_px = window.width_px;
  out.height_px = window.height_px;
  out.pixels.resize(static_cast<std::size_t>(out.width_px) *
                    static_cast<std::size_t>(out.height_px));
  for (int y = 0; y < out.height_px; ++y) {
    for (int x = 0; x < out.width_px; ++x) {
      out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width_px) +
                 static_cast<std::size_t>(x)] = rgb_of(XGetPixel(image, x, y));
    }
  }
  XDestroyImage(image);
  return out;
}

}  // namespace pc::window
