#include "pc/window/x11_scaled_source.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "pc/window/window_connection.h"
#include "pc/window/x11_image.h"

namespace pc::window {
namespace {

// Smaller areas (a pointer's) go in the connection: no wait for the server between them.
constexpr int shared_memory_least_px = 64 * 64;

XFixed fixed_one_over(int block_px) {
  return static_cast<XFixed>((65536 + block_px / 2) / block_px);
}

}  // namespace

std::unique_ptr<X11ScaledSource> X11ScaledSource::open(Display* display, Window window,
                                                       Visual* visual, int depth) {
  int event_base = 0;
  int error_base = 0;
  if (depth != 24 || XRenderQueryExtension(display, &event_base, &error_base) == False) {
    return nullptr;
  }
  XRenderPictFormat* window_format = XRenderFindVisualFormat(display, visual);
  XRenderPictFormat* source_format = XRenderFindStandardFormat(display, PictStandardRGB24);
  if (window_format == nullptr || source_format == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<X11ScaledSource>(
      new X11ScaledSource(display, window, depth, window_format, source_format));
}

X11ScaledSource::X11ScaledSource(Display* display, Window window, int depth,
                                 XRenderPictFormat* window_format, XRenderPictFormat* source_format)
    : display_(display),
      window_(window),
      depth_(depth),
      source_format_(source_format),
      gc_(DefaultGC(display, DefaultScreen(display))) {
  window_picture_ = XRenderCreatePicture(display_, window_, window_format, 0, nullptr);
  try_shared_memory_ = XShmQueryExtension(display_) == True;
}

X11ScaledSource::~X11ScaledSource() {
  if (connection_lost()) {
    if (shared_image_ != nullptr) {
      shmdt(segment_.shmaddr);  // the server's side went with the connection
      shared_image_->data = nullptr;
      XDestroyImage(shared_image_);
    }
    return;
  }
  drop_shared_memory();
  drop_pixmap();
  XRenderFreePicture(display_, window_picture_);
}

void X11ScaledSource::drop_pixmap() {
  if (pixmap_ == None) {
    return;
  }
  XRenderFreePicture(display_, source_picture_);
  XFreePixmap(display_, pixmap_);
  pixmap_ = None;
  source_picture_ = None;
}

void X11ScaledSource::drop_shared_memory() {
  if (shared_image_ == nullptr) {
    return;
  }
  XShmDetach(display_, &segment_);
  XSync(display_, False);
  shared_image_->data = nullptr;
  XDestroyImage(shared_image_);
  shared_image_ = nullptr;
  shmdt(segment_.shmaddr);
  put_pending_ = false;
}

// A segment of the picture's size that the server reads the pixels from; false when it cannot
// (a remote display), and from then on the pixels go in the connection.
bool X11ScaledSource::attach_shared_memory(int width_px, int height_px) {
  drop_shared_memory();
  shared_image_ =
      XShmCreateImage(display_, DefaultVisual(display_, DefaultScreen(display_)),
                      static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                      static_cast<unsigned>(width_px), static_cast<unsigned>(height_px));
  if (shared_image_ == nullptr) {
    return false;
  }
  const auto size =
      static_cast<std::size_t>(shared_image_->bytes_per_line) * static_cast<std::size_t>(height_px);
  segment_.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  bool attached = false;
  if (segment_.shmid >= 0) {
    void* address = shmat(segment_.shmid, nullptr, 0);
    // shmat says it failed with the address (void*)-1.
    if (reinterpret_cast<std::intptr_t>(address) != -1) {
      segment_.shmaddr = static_cast<char*>(address);
      segment_.readOnly = True;
      shared_image_->data = segment_.shmaddr;
      const int errors_before = x_error_count();
      attached = XShmAttach(display_, &segment_) == True;
      XSync(display_, False);
      attached = attached && x_error_count() == errors_before;
      if (!attached) {
        shmdt(segment_.shmaddr);
      }
    }
    shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
  }
  if (!attached) {
    shared_image_->data = nullptr;
    XDestroyImage(shared_image_);
    shared_image_ = nullptr;
    try_shared_memory_ = false;
  }
  return attached;
}

void X11ScaledSource::make_pixmap(int width_px, int height_px) {
  drop_pixmap();
  pixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(width_px),
                          static_cast<unsigned>(height_px), static_cast<unsigned>(depth_));
  source_picture_ = XRenderCreatePicture(display_, pixmap_, source_format_, 0, nullptr);
  XRenderSetPictureFilter(display_, source_picture_, const_cast<char*>(FilterNearest), nullptr, 0);
  width_px_ = width_px;
  height_px_ = height_px;
  block_width_px_ = 0;
  block_height_px_ = 0;
  if (try_shared_memory_) {
    attach_shared_memory(width_px, height_px);
  }
}

void X11ScaledSource::put(const FrameBuffer& screen, const picture::PixelArea& area) {
  if (connection_lost() || area.empty()) {
    return;
  }
  if (pixmap_ == None || screen.width_px != width_px_ || screen.height_px != height_px_) {
    make_pixmap(screen.width_px, screen.height_px);
  }
  const auto width = static_cast<unsigned>(area.width_px);
  const auto height = static_cast<unsigned>(area.height_px);
  if (shared_image_ == nullptr || area.width_px * area.height_px < shared_memory_least_px) {
    // Straight from the screen's pixels, 0x00RRGGBB as the visual has them.
    put_pixels(display_, pixmap_, gc_, depth_, screen.pixels,
               PixelsPut{screen.pitch_px, screen.height_px, area.left_px, area.top_px, area.left_px,
                         area.top_px, area.width_px, area.height_px});
    return;
  }
  if (std::exchange(put_pending_, false)) {
    XSync(display_, False);  // the server has read the last put before the segment changes
  }
  for (int y = area.top_px; y < area.top_px + area.height_px; ++y) {
    std::memcpy(shared_image_->data +
                    static_cast<std::ptrdiff_t>(y) * shared_image_->bytes_per_line +
                    static_cast<std::ptrdiff_t>(area.left_px) * 4,
                screen.row(y) + area.left_px, static_cast<std::size_t>(area.width_px) * 4);
  }
  XShmPutImage(display_, pixmap_, gc_, shared_image_, area.left_px, area.top_px, area.left_px,
               area.top_px, width, height, False);
  put_pending_ = true;
}

void X11ScaledSource::set_scale(int block_width_px, int block_height_px) {
  if (block_width_px == block_width_px_ && block_height_px == block_height_px_) {
    return;
  }
  XTransform transform{};
  transform.matrix[0][0] = fixed_one_over(block_width_px);
  transform.matrix[1][1] = fixed_one_over(block_height_px);
  transform.matrix[2][2] = XDoubleToFixed(1);
  XRenderSetPictureTransform(display_, source_picture_, &transform);
  block_width_px_ = block_width_px;
  block_height_px_ = block_height_px;
}

// The window's rectangle from the source, each picture pixel a block of the layout.
void X11ScaledSource::draw(const WindowRect& rect, const WindowLayout& layout) {
  if (connection_lost() || pixmap_ == None || rect.empty()) {
    return;
  }
  set_scale(layout.block_width_px(), layout.block_height_px());
  XRenderComposite(display_, PictOpSrc, source_picture_, None, window_picture_,
                   rect.x - layout.left_px, rect.y - layout.top_px, 0, 0, rect.x, rect.y,
                   static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
}

}  // namespace pc::window
