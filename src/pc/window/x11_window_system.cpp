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
#include <deque>
#include <optional>
#include <string>
#include <thread>

#include "pc/mouse.h"
#include "pc/window/window_connection.h"
#include "pc/window/x11_keys.h"
#include "pc/window/x11_surface.h"

namespace pc::window {
namespace {

constexpr int first_width_px = 640;  // until the first picture sizes it
constexpr int first_height_px = 400;
constexpr int refresh_ms = 1000 / 60;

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

class X11WindowSystem final : public Clock,
                              public WindowEvents,
                              public WindowPlacement,
                              public WindowChrome,
                              public WindowTestHooks {
 public:
  X11WindowSystem(Display* display, const std::string& title)
      : display_(display), screen_(DefaultScreen(display)), window_(create_window(display)) {
    XInternAtoms(display_, const_cast<char**>(atom_names.data()), atom_count, False, atoms_.data());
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
    surface_ = std::make_unique<X11Surface>(display_, window_);
  }

  ~X11WindowSystem() override {
    if (window::connection_lost()) {
      return;  // nothing can be taken down over a dead connection; the process ends
    }
    surface_.reset();
    if (blank_cursor_ != None) {
      XFreeCursor(display_, blank_cursor_);
    }
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  X11WindowSystem(const X11WindowSystem&) = delete;
  X11WindowSystem& operator=(const X11WindowSystem&) = delete;

  X11Surface& surface() { return *surface_; }

  // Clock

  std::int64_t now_ms() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void sleep_ms(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  int refresh_interval_ms() const override { return refresh_ms; }

  // WindowEvents

  std::optional<WindowEvent> next_event() override {
    take_queued();
    while (!connection_lost() && !taken_.empty()) {
      XEvent x_event = taken_.front();
      taken_.pop_front();
      moves_taken_ -= x_event.type == MotionNotify ? 1 : 0;
      if (std::optional<WindowEvent> event = translate(x_event)) {
        return event;
      }
    }
    return std::nullopt;
  }

  std::optional<WindowEvent> wait_event(int timeout_ms) override {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
      if (connection_lost()) {
        return std::nullopt;
      }
      pump();
      if (std::optional<WindowEvent> event = next_event()) {
        return event;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return std::nullopt;
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      if (::poll(&connection, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;  // the time is up, or a signal came: the caller looks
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

  // WindowPlacement

  void set_minimum_size(PixelSize size) override {
    min_size_ = size;
    set_size_hints();
  }

  PixelSize size() override { return size_; }

  void resize(PixelSize size) override {
    size_ = size;
    XResizeWindow(display_, window_, static_cast<unsigned>(size.width_px),
                  static_cast<unsigned>(size.height_px));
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

  WindowPoint position() override { return position_; }

  void move_to(WindowPoint point) override {
    position_ = point;
    placed_ = true;
    set_size_hints();
    XMoveWindow(display_, window_, point.x_px, point.y_px);
  }

  // The first frame is drawn with the expose that the map brings: it goes to the display once.
  void show() override {
    XMapWindow(display_, window_);
    XFlush(display_);
    shown_ = true;
  }
  bool shown() const override { return shown_; }

  // WindowChrome

  void set_caption(const std::string& caption) override { store_caption(caption); }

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

  // WindowTestHooks

  picture::Picture read_back() override { return surface_->read_back(size_); }
  std::string caption() const override { return caption_; }
  std::uint32_t window_id() const override { return static_cast<std::uint32_t>(window_); }

 private:
  using Handler = std::optional<WindowEvent> (X11WindowSystem::*)(XEvent&);
  static const std::array<Handler, LASTEvent>& handlers();

  static Window create_window(Display* display) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // no clearing before each expose: we draw it all
    attributes.bit_gravity = ForgetGravity;
    attributes.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | ExposureMask | StructureNotifyMask;
    return XCreateWindow(display, RootWindow(display, screen), 0, 0, first_width_px,
                         first_height_px, 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
  }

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

  void set_size_hints() {
    XSizeHints hints{};
    hints.flags = PMinSize;
    hints.min_width = min_size_.width_px;
    hints.min_height = min_size_.height_px;
    if (placed_) {
      hints.flags |= PPosition;
      hints.x = position_.x_px;
      hints.y = position_.y_px;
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

  // Each X event that means something to the window has a handler of its own (handlers()).
  std::optional<WindowEvent> translate(XEvent& x_event) {
    if (x_event.type < 0 || x_event.type >= LASTEvent) {
      return std::nullopt;
    }
    const Handler handler = handlers()[static_cast<std::size_t>(x_event.type)];
    return handler == nullptr ? std::nullopt : (this->*handler)(x_event);
  }

  static WindowEvent of_kind(WindowEvent::Kind kind) {
    WindowEvent event;
    event.kind = kind;
    return event;
  }

  std::optional<WindowEvent> on_client_message(XEvent& x_event) {
    if (static_cast<Atom>(x_event.xclient.data.l[0]) != atoms_[wm_delete_window]) {
      return std::nullopt;
    }
    return of_kind(WindowEvent::Kind::close);
  }

  std::optional<WindowEvent> on_key_press(XEvent& x_event) {
    XKeyEvent& key = x_event.xkey;
    const KeyModifiers modifiers{(key.state & ShiftMask) != 0, (key.state & ControlMask) != 0,
                                 (key.state & Mod1Mask) != 0};
    const KeySym base = XLookupKeysym(&key, 0);
    const WindowInput input = input_of_keysym(base, modifiers);
    if (input.kind != WindowInputKind::none) {
      WindowEvent event = of_kind(WindowEvent::Kind::key);
      event.input = input;
      return event;
    }
    std::array<char, 8> text{};
    KeySym typed = NoSymbol;
    const int length =
        XLookupString(&key, text.data(), static_cast<int>(text.size()), &typed, nullptr);
    if (modifiers.ctrl || modifiers.alt) {
      return std::nullopt;
    }
    std::optional<Key> character = key_of_keysym(typed);
    if (!character && length == 1) {
      character = key_of_keysym(static_cast<unsigned char>(text[0]));  // a Latin-1 byte
    }
    if (!character) {
      return std::nullopt;
    }
    WindowEvent event = of_kind(WindowEvent::Kind::text);
    event.text_key = character;
    return event;
  }

  std::optional<WindowEvent> on_button(XEvent& x_event) {
    const XButtonEvent& button = x_event.xbutton;
    const bool press = x_event.type == ButtonPress;
    follow_pointer(button.x, button.y, button.state);
    if (button.button == Button4 || button.button == Button5) {
      if (!press) {
        return std::nullopt;
      }
      WindowEvent event = of_kind(WindowEvent::Kind::wheel);
      event.wheel_up = button.button == Button4;
      return event;
    }
    WindowEvent event = of_kind(press ? WindowEvent::Kind::press : WindowEvent::Kind::release);
    event.x_px = button.x;
    event.y_px = button.y;
    event.buttons = button_of(button.button);
    // The state is the buttons before this event.
    pointer_.buttons = press ? static_cast<std::uint8_t>(pointer_.buttons | event.buttons)
                             : static_cast<std::uint8_t>(pointer_.buttons & ~event.buttons);
    if (event.buttons == 0) {
      return std::nullopt;
    }
    return event;
  }

  std::optional<WindowEvent> on_motion(XEvent& x_event) {
    follow_pointer(x_event.xmotion.x, x_event.xmotion.y, x_event.xmotion.state);
    WindowEvent event = of_kind(WindowEvent::Kind::motion);
    event.x_px = x_event.xmotion.x;
    event.y_px = x_event.xmotion.y;
    event.buttons = pointer_.buttons;
    return event;
  }

  std::optional<WindowEvent> on_crossing(XEvent& x_event) {
    follow_pointer(x_event.xcrossing.x, x_event.xcrossing.y, x_event.xcrossing.state);
    pointer_.in_window = x_event.type == EnterNotify;
    return std::nullopt;
  }

  std::optional<WindowEvent> on_configure(XEvent& x_event) {
    const XConfigureEvent& configure = x_event.xconfigure;
    if (configure.send_event) {
      position_ = WindowPoint{configure.x, configure.y};  // the window manager's word: on the root
    }
    const PixelSize size{configure.width, configure.height};
    if (size == size_ && reported_size_) {
      return std::nullopt;
    }
    size_ = size;
    reported_size_ = true;
    WindowEvent event = of_kind(WindowEvent::Kind::resized);
    event.width_px = configure.width;
    event.height_px = configure.height;
    return event;
  }

  std::optional<WindowEvent> on_mapping(XEvent& x_event) {
    XRefreshKeyboardMapping(&x_event.xmapping);  // a new keyboard layout
    return std::nullopt;
  }

  // Without a window manager nobody gives the window the keyboard: it takes it itself.
  std::optional<WindowEvent> on_map(XEvent& /*x_event*/) {
    if (!window_manager_running()) {
      XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    }
    return std::nullopt;
  }

  // The window keeps no pixels: uncovered, it is drawn again from the screen kept here, once
  // the last of the expose's rectangles has come.
  std::optional<WindowEvent> on_expose(XEvent& x_event) {
    if (x_event.xexpose.count == 0) {
      surface_->repaint();
    }
    return std::nullopt;
  }

  void follow_pointer(int x_px, int y_px, unsigned int state) {
    pointer_.x_px = x_px;
    pointer_.y_px = y_px;
    pointer_.buttons = buttons_of_state(state);
  }

  Display* display_ = nullptr;
  int screen_ = 0;
  Window window_ = None;
  Cursor blank_cursor_ = None;
  std::unique_ptr<X11Surface> surface_;
  std::array<Atom, atom_count> atoms_{};
  std::string caption_;
  std::deque<XEvent> taken_;     // taken from Xlib's queue, not yet translated
  std::size_t moves_taken_ = 0;  // the MotionNotify events among them
  PointerState pointer_;
  PixelSize size_{first_width_px, first_height_px};
  WindowPoint position_{};
  PixelSize min_size_{1, 1};
  bool placed_ = false;
  bool shown_ = false;
  bool reported_size_ = false;
};

const std::array<X11WindowSystem::Handler, LASTEvent>& X11WindowSystem::handlers() {
  static const std::array<Handler, LASTEvent> table = [] {
    std::array<Handler, LASTEvent> by_type{};
    by_type[ClientMessage] = &X11WindowSystem::on_client_message;
    by_type[KeyPress] = &X11WindowSystem::on_key_press;
    by_type[ButtonPress] = &X11WindowSystem::on_button;
    by_type[ButtonRelease] = &X11WindowSystem::on_button;
    by_type[MotionNotify] = &X11WindowSystem::on_motion;
    by_type[EnterNotify] = &X11WindowSystem::on_crossing;
    by_type[LeaveNotify] = &X11WindowSystem::on_crossing;
    by_type[ConfigureNotify] = &X11WindowSystem::on_configure;
    by_type[MappingNotify] = &X11WindowSystem::on_mapping;
    by_type[MapNotify] = &X11WindowSystem::on_map;
    by_type[Expose] = &X11WindowSystem::on_expose;
    return by_type;
  }();
  return table;
}

}  // namespace

text::Parsed<WindowSystem> open_x11_window(const std::string& title) {
  // Shared with the connecting thread, which a silent display leaves behind.
  auto opened = std::make_shared<std::atomic<Display*>>(nullptr);
  const DisplayAnswer answer = connect_within(display_answer_bound_ms, [opened] {
    opened->store(XOpenDisplay(nullptr));
    return opened->load() != nullptr ? std::string() : std::string("no display");
  });
  if (!answer.connected()) {
    return text::Failure{no_display_message()};
  }
  Display* display = opened->load();
  watch_connection(display);
  count_x_errors();
  auto system = std::make_unique<X11WindowSystem>(display, title);
  X11WindowSystem* parts = system.get();
  return WindowSystem(std::move(system),
                      WindowParts{parts, parts, parts, parts, &parts->surface(), parts});
}

}  // namespace pc::window
