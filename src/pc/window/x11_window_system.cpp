#include "pc/window/x11_window_system.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <thread>
#include <vector>

#include "pc/mouse.h"
#include "pc/window/window_connection.h"
#include "pc/window/x11_image.h"
#include "pc/window/x11_keys.h"
#include "pc/window/x11_scaled_source.h"

namespace pc::window {
namespace {

constexpr int first_width_px = 640;  // until the first picture sizes it
constexpr int first_height_px = 400;
constexpr int refresh_ms = 1000 / 60;
// One band of pixels sent at a time: a whole frame is never held twice.
constexpr int band_capacity_px = 128 * 1024;

enum AtomIndex : std::uint8_t {
  wm_protocols,
  wm_delete_window,
  net_wm_name,
  utf8_string,
  net_workarea,
  net_wm_pid,
  net_supporting_wm_check,
  atom_count,
};
constexpr std::array<const char*, atom_count> atom_names = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW",        "_NET_WM_NAME", "UTF8_STRING", "_NET_WORKAREA",
    "_NET_WM_PID",  "_NET_SUPPORTING_WM_CHECK"};

std::uint8_t buttons_of_state(unsigned int state) {
  std::uint8_t buttons = 0;
  buttons |= (state & Button1Mask) != 0 ? left_button : 0;
  buttons |= (state & Button3Mask) != 0 ? right_button : 0;
  buttons |= (state & Button2Mask) != 0 ? middle_button : 0;
  return buttons;
}

std::uint8_t button_of(unsigned int button) {
  switch (button) {
    case Button1:
      return left_button;
    case Button2:
      return middle_button;
    case Button3:
      return right_button;
    default:
      return 0;
  }
}

int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1UL) == 0) {
    mask >>= 1U;
    ++shift;
  }
  return shift;
}

class X11WindowSystem final : public WindowSystem {
 public:
  X11WindowSystem(Display* display, const std::string& title) : display_(display) {
    screen_ = DefaultScreen(display_);
    visual_ = DefaultVisual(display_, screen_);
    depth_ = DefaultDepth(display_, screen_);
    XInternAtoms(display_, const_cast<char**>(atom_names.data()), atom_count, False, atoms_.data());
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // no clearing before each expose: we draw it all
    attributes.bit_gravity = ForgetGravity;
    attributes.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | ExposureMask | StructureNotifyMask;
    window_ = XCreateWindow(display_, RootWindow(display_, screen_), 0, 0, first_width_px,
                            first_height_px, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
    width_px_ = first_width_px;
    height_px_ = first_height_px;
    // The display's own GC (foreground black, pixel 0): nothing of ours to free, even when the
    // connection is gone.
    gc_ = DefaultGC(display_, screen_);
    XSetWMProtocols(display_, window_, &atoms_[wm_delete_window], 1);
    // The program's name (the first title) names its windows' class, for the desktop.
    std::string class_name = title;
    XClassHint class_hint{class_name.data(), class_name.data()};
    XSetClassHint(display_, window_, &class_hint);
    const long pid = static_cast<long>(::getpid());
    XChangeProperty(display_, window_, atoms_[net_wm_pid], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XWMHints wm_hints{};
    wm_hints.flags = InputHint | StateHint;
    wm_hints.input = True;
    wm_hints.initial_state = NormalState;
    XSetWMHints(display_, window_, &wm_hints);
    store_caption(title);
    direct_ = visual_->c_class == TrueColor && visual_->red_mask == 0xFF0000UL &&
              visual_->green_mask == 0xFF00UL && visual_->blue_mask == 0xFFUL &&
              (depth_ == 24 || depth_ == 32);
    if (direct_) {
      scaled_ = X11ScaledSource::open(display_, window_, visual_, depth_);
    }
  }

  ~X11WindowSystem() override {
    if (window::connection_lost()) {
      return;  // nothing can be taken down over a dead connection; the process ends
    }
    scaled_.reset();
    if (blank_cursor_ != None) {
      XFreeCursor(display_, blank_cursor_);
    }
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  X11WindowSystem(const X11WindowSystem&) = delete;
  X11WindowSystem& operator=(const X11WindowSystem&) = delete;

  bool next_event(WindowEvent& event) override {
    take_queued();
    while (!connection_lost() && !taken_.empty()) {
      XEvent x_event = taken_.front();
      taken_.pop_front();
      moves_taken_ -= x_event.type == MotionNotify ? 1 : 0;
      if (translate(x_event, event)) {
        return true;
      }
    }
    return false;
  }

  bool wait_event(WindowEvent& event, int timeout_ms) override {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
      if (connection_lost()) {
        return false;
      }
      pump();
      if (next_event(event)) {
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return false;
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      if (::poll(&connection, 1, static_cast<int>(left.count())) <= 0) {
        return false;  // the time is up, or a signal came: the caller looks
      }
    }
  }

  // Flushes what was asked and reads what came, without waiting.
  void pump() override {
    if (!connection_lost()) {
      XEventsQueued(display_, QueuedAfterFlush);
    }
  }

  bool motion_queued() override {
    take_queued();
    return moves_taken_ > 0;
  }

  PointerState pointer() override { return pointer_; }

  bool connection_lost() const override { return window::connection_lost(); }

  std::int64_t now_ms() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void sleep_ms(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  void set_minimum_size(int width_px, int height_px) override {
    min_width_px_ = width_px;
    min_height_px_ = height_px;
    set_size_hints();
  }

  void size(int& width_px, int& height_px) override {
    width_px = width_px_;
    height_px = height_px_;
  }

  void resize(int width_px, int height_px) override {
    width_px_ = width_px;
    height_px_ = height_px;
    XResizeWindow(display_, window_, static_cast<unsigned>(width_px),
                  static_cast<unsigned>(height_px));
  }

  // The desktop's work area when the window manager names one, else the whole screen.
  std::optional<WindowRect> usable_bounds() override {
    WindowRect bounds{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, RootWindow(display_, screen_), atoms_[net_workarea], 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
      if (type == XA_CARDINAL && format == 32 && count >= 4) {
        const auto* area = reinterpret_cast<const long*>(data);
        bounds = WindowRect{static_cast<int>(area[0]), static_cast<int>(area[1]),
                            static_cast<int>(area[2]), static_cast<int>(area[3])};
      }
      XFree(data);
    }
    return bounds;
  }

  void position(int& x_px, int& y_px) override {
    x_px = x_px_;
    y_px = y_px_;
  }

  void move_to(int x_px, int y_px) override {
    x_px_ = x_px;
    y_px_ = y_px;
    placed_ = true;
    set_size_hints();
    XMoveWindow(display_, window_, x_px, y_px);
  }

  void show() override {
    XMapWindow(display_, window_);
    XFlush(display_);
    shown_ = true;
  }
  bool shown() const override { return shown_; }
  bool keeps_pixels() const override { return false; }

  bool scales_itself() const override { return scaled_ != nullptr; }
  void put_source(const picture::Picture& picture, const picture::PixelArea& area) override {
    scaled_->put(picture, area);
  }
  void draw_scaled(const WindowRect& rect, const WindowLayout& layout) override {
    scaled_->draw(rect, layout);
  }

  int canvas_capacity_px() const override { return band_capacity_px; }

  Canvas canvas(const WindowRect& rect) override {
    band_.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    return Canvas{band_.data(), rect.w};
  }

  void commit(const WindowRect& rect) override {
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

  void fill_black(const WindowRect& rect) override {
    if (!connection_lost()) {
      XFillRectangle(display_, window_, gc_, rect.x, rect.y, static_cast<unsigned>(rect.w),
                     static_cast<unsigned>(rect.h));
    }
  }

  void send(std::span<const WindowRect> /*rects*/) override { flush(); }
  void send_all() override { flush(); }

  int refresh_interval_ms() const override { return refresh_ms; }

  void set_caption(const std::string& caption) override { store_caption(caption); }

  std::string caption() const override { return caption_; }

  // The speaker's tone as the display's bell.
  void flash() override {
    if (!connection_lost()) {
      XBell(display_, 0);
      XFlush(display_);
    }
  }

  void show_host_pointer(bool shown) override {
    if (connection_lost()) {
      return;
    }
    if (shown) {
      XUndefineCursor(display_, window_);
    } else {
      XDefineCursor(display_, window_, blank_cursor());
    }
    XFlush(display_);
  }

  std::uint32_t window_id() const override { return static_cast<std::uint32_t>(window_); }

  picture::Picture read_back() override {
    picture::Picture out;
    if (connection_lost()) {
      return out;
    }
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width_px_),
                              static_cast<unsigned>(height_px_), AllPlanes, ZPixmap);
    if (image == nullptr) {
      return out;
    }
    out.width_px = width_px_;
    out.height_px = height_px_;
    out.pixels.resize(static_cast<std::size_t>(width_px_) * static_cast<std::size_t>(height_px_));
    for (int y = 0; y < height_px_; ++y) {
      for (int x = 0; x < width_px_; ++x) {
        out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px_) +
                   static_cast<std::size_t>(x)] = rgb_of(XGetPixel(image, x, y));
      }
    }
    XDestroyImage(image);
    return out;
  }

 private:
  // Moves what Xlib has queued to our own queue in one pass, counting the pointer's moves, so
  // that whether another move waits is known without looking through a backlog again.
  void take_queued() {
    if (connection_lost()) {
      return;
    }
    for (int queued = XEventsQueued(display_, QueuedAlready); queued > 0; --queued) {
      XEvent x_event;
      XNextEvent(display_, &x_event);
      moves_taken_ += x_event.type == MotionNotify ? 1 : 0;
      taken_.push_back(x_event);
    }
  }

  bool window_manager_running() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display_, RootWindow(display_, screen_),
                                          atoms_[net_supporting_wm_check], 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       data != nullptr && count == 1;
    if (data != nullptr) {
      XFree(data);
    }
    return named;
  }

  // Non-virtual, for the constructor too.
  void store_caption(const std::string& caption) {
    caption_ = caption;
    if (window::connection_lost()) {
      return;
    }
    XStoreName(display_, window_, caption.c_str());
    XChangeProperty(display_, window_, atoms_[net_wm_name], atoms_[utf8_string], 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()),
                    static_cast<int>(caption.size()));
    XFlush(display_);
  }

  void flush() {
    if (!connection_lost()) {
      XFlush(display_);
    }
  }

  void set_size_hints() {
    XSizeHints hints{};
    hints.flags = PMinSize;
    hints.min_width = min_width_px_;
    hints.min_height = min_height_px_;
    if (placed_) {
      hints.flags |= PPosition;
      hints.x = x_px_;
      hints.y = y_px_;
    }
    XSetWMNormalHints(display_, window_, &hints);
  }

  Cursor blank_cursor() {
    if (blank_cursor_ == None) {
      const char nothing = 0;
      const Pixmap pixmap = XCreateBitmapFromData(display_, window_, &nothing, 1, 1);
      XColor black{};
      blank_cursor_ = XCreatePixmapCursor(display_, pixmap, pixmap, &black, &black, 0, 0);
      XFreePixmap(display_, pixmap);
    }
    return blank_cursor_;
  }

  // Other visuals: each pixel put through the visual's masks.
  XImage* converted_image(const WindowRect& rect) {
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

  unsigned long pixel_of(std::uint32_t rgb) const {
    const auto channel = [](std::uint32_t value, unsigned long mask) {
      const int shift = shift_of(mask);
      const unsigned long top = mask >> static_cast<unsigned>(shift);
      return ((static_cast<unsigned long>(value) * top + 127) / 255)
             << static_cast<unsigned>(shift);
    };
    return channel((rgb >> 16U) & 0xFFU, visual_->red_mask) |
           channel((rgb >> 8U) & 0xFFU, visual_->green_mask) |
           channel(rgb & 0xFFU, visual_->blue_mask);
  }

  std::uint32_t rgb_of(unsigned long pixel) const {
    const auto channel = [pixel](unsigned long mask) {
      const int shift = shift_of(mask);
      const unsigned long top = mask >> static_cast<unsigned>(shift);
      return top == 0
                 ? 0U
                 : static_cast<std::uint32_t>(
                       (((pixel & mask) >> static_cast<unsigned>(shift)) * 255 + top / 2) / top);
    };
    return (channel(visual_->red_mask) << 16U) | (channel(visual_->green_mask) << 8U) |
           channel(visual_->blue_mask);
  }

  bool translate(XEvent& x_event, WindowEvent& event) {
    using Kind = WindowEvent::Kind;
    event = WindowEvent{};
    switch (x_event.type) {
      case ClientMessage:
        if (static_cast<Atom>(x_event.xclient.data.l[0]) == atoms_[wm_delete_window]) {
          event.kind = Kind::close;
          return true;
        }
        return false;
      case KeyPress:
        return translate_key(x_event.xkey, event);
      case ButtonPress:
      case ButtonRelease:
        follow_pointer(x_event.xbutton.x, x_event.xbutton.y, x_event.xbutton.state);
        if (x_event.xbutton.button == Button4 || x_event.xbutton.button == Button5) {
          if (x_event.type != ButtonPress) {
            return false;
          }
          event.kind = Kind::wheel;
          event.wheel_up = x_event.xbutton.button == Button4;
          return true;
        }
        event.kind = x_event.type == ButtonPress ? Kind::press : Kind::release;
        event.x_px = x_event.xbutton.x;
        event.y_px = x_event.xbutton.y;
        event.buttons = button_of(x_event.xbutton.button);
        // The state is the buttons before this event.
        pointer_.buttons = x_event.type == ButtonPress
                               ? static_cast<std::uint8_t>(pointer_.buttons | event.buttons)
                               : static_cast<std::uint8_t>(pointer_.buttons & ~event.buttons);
        return event.buttons != 0;
      case MotionNotify:
        follow_pointer(x_event.xmotion.x, x_event.xmotion.y, x_event.xmotion.state);
        event.kind = Kind::motion;
        event.x_px = x_event.xmotion.x;
        event.y_px = x_event.xmotion.y;
        event.buttons = pointer_.buttons;
        return true;
      case EnterNotify:
      case LeaveNotify:
        follow_pointer(x_event.xcrossing.x, x_event.xcrossing.y, x_event.xcrossing.state);
        pointer_.in_window = x_event.type == EnterNotify;
        return false;
      case ConfigureNotify:
        return translate_configure(x_event.xconfigure, event);
      case MappingNotify:
        XRefreshKeyboardMapping(&x_event.xmapping);  // a new keyboard layout
        return false;
      case MapNotify:
        // Without a window manager nobody gives the window the keyboard: it takes it itself.
        if (!window_manager_running()) {
          XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        }
        return false;
      case Expose:
        if (x_event.xexpose.count != 0) {
          return false;  // more of the same expose follow: drawn once, at the last
        }
        event.kind = Kind::exposed;
        return true;
      default:
        return false;
    }
  }

  void follow_pointer(int x_px, int y_px, unsigned int state) {
    pointer_.x_px = x_px;
    pointer_.y_px = y_px;
    pointer_.buttons = buttons_of_state(state);
  }

  bool translate_key(XKeyEvent& key, WindowEvent& event) {
    const KeyModifiers modifiers{(key.state & ShiftMask) != 0, (key.state & ControlMask) != 0,
                                 (key.state & Mod1Mask) != 0};
    const KeySym base = XLookupKeysym(&key, 0);
    const WindowInput input = input_of_keysym(base, modifiers);
    if (input.kind != WindowInputKind::none) {
      event.kind = WindowEvent::Kind::key;
      event.input = input;
      return true;
    }
    std::array<char, 8> text{};
    KeySym typed = NoSymbol;
    const int length =
        XLookupString(&key, text.data(), static_cast<int>(text.size()), &typed, nullptr);
    if (modifiers.ctrl || modifiers.alt) {
      return false;
    }
    std::optional<Key> character = key_of_keysym(typed);
    if (!character && length == 1) {
      character = key_of_keysym(static_cast<unsigned char>(text[0]));  // a Latin-1 byte
    }
    if (!character) {
      return false;
    }
    event.kind = WindowEvent::Kind::text;
    event.text_key = character;
    return true;
  }

  bool translate_configure(const XConfigureEvent& configure, WindowEvent& event) {
    if (configure.send_event) {
      x_px_ = configure.x;  // the window manager's word: on the root
      y_px_ = configure.y;
    }
    if (configure.width == width_px_ && configure.height == height_px_ && reported_size_) {
      return false;
    }
    width_px_ = configure.width;
    height_px_ = configure.height;
    reported_size_ = true;
    event.kind = WindowEvent::Kind::resized;
    event.width_px = configure.width;
    event.height_px = configure.height;
    return true;
  }

  Display* display_ = nullptr;
  int screen_ = 0;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  bool direct_ = false;
  Window window_ = None;
  GC gc_ = nullptr;
  Cursor blank_cursor_ = None;
  std::unique_ptr<X11ScaledSource> scaled_;  // none where the server cannot scale
  std::array<Atom, atom_count> atoms_{};
  std::string caption_;
  std::vector<std::uint32_t> band_;
  std::deque<XEvent> taken_;     // taken from Xlib's queue, not yet translated
  std::size_t moves_taken_ = 0;  // the MotionNotify events among them
  PointerState pointer_;
  int width_px_ = 0;
  int height_px_ = 0;
  int x_px_ = 0;
  int y_px_ = 0;
  int min_width_px_ = 1;
  int min_height_px_ = 1;
  bool placed_ = false;
  bool shown_ = false;
  bool reported_size_ = false;
};

}  // namespace

std::unique_ptr<WindowSystem> open_x11_window(const std::string& title, std::string& error) {
  // Shared with the connecting thread, which a silent display leaves behind.
  auto opened = std::make_shared<std::atomic<Display*>>(nullptr);
  std::string reason;
  const bool connected = connect_within(
      display_answer_bound_ms,
      [opened](std::string& /*why*/) {
        opened->store(XOpenDisplay(nullptr));
        return opened->load() != nullptr;
      },
      reason);
  if (!connected) {
    error = no_display_message();
    return nullptr;
  }
  Display* display = opened->load();
  watch_connection(display);
  count_x_errors();
  return std::make_unique<X11WindowSystem>(display, title);
}

}  // namespace pc::window
