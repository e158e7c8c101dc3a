// Google Test's headers first: Xlib's macros (None, Bool) would break them.
#include <gtest/gtest.h>

#include "event_injector.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace window_testing {
namespace {

constexpr auto shown_bound = std::chrono::seconds(20);

// SDL's names of the keys with no character, as X's keysyms.
constexpr std::array<std::pair<SDL_Keycode, KeySym>, 9> named_keysyms{{
    {SDLK_UP, XK_Up},
    {SDLK_DOWN, XK_Down},
    {SDLK_LEFT, XK_Left},
    {SDLK_RIGHT, XK_Right},
    {SDLK_HOME, XK_Home},
    {SDLK_END, XK_End},
    {SDLK_PAGEUP, XK_Prior},
    {SDLK_PAGEDOWN, XK_Next},
    {SDLK_INSERT, XK_Insert},
}};

KeySym keysym_of(SDL_Keycode keycode) {
  if (keycode == SDLK_DELETE) {
    return XK_Delete;
  }
  if (keycode >= 0 && keycode < 0x20) {
    return 0xFF00U | static_cast<KeySym>(keycode);  // BackSpace, Tab, Return, Escape
  }
  if (keycode >= 0 && keycode < 0x80) {
    return static_cast<KeySym>(keycode);
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
    return XK_F1 + static_cast<KeySym>(keycode - SDLK_F1);
  }
  for (const auto& [sdl, x] : named_keysyms) {
    if (sdl == keycode) {
      return x;
    }
  }
  return NoSymbol;
}

unsigned int state_of_modifiers(std::uint16_t modifiers) {
  unsigned int state = 0;
  state |= (modifiers & KMOD_SHIFT) != 0 ? ShiftMask : 0U;
  state |= (modifiers & KMOD_CTRL) != 0 ? ControlMask : 0U;
  state |= (modifiers & KMOD_ALT) != 0 ? Mod1Mask : 0U;
  return state;
}

unsigned int state_of_buttons(std::uint32_t held) {
  unsigned int state = 0;
  state |= (held & SDL_BUTTON_LMASK) != 0 ? Button1Mask : 0U;
  state |= (held & SDL_BUTTON_MMASK) != 0 ? Button2Mask : 0U;
  state |= (held & SDL_BUTTON_RMASK) != 0 ? Button3Mask : 0U;
  return state;
}

// The code points of UTF-8 text; the tests' text is well formed.
std::vector<char32_t> code_points(std::string_view utf8) {
  std::vector<char32_t> points;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7FU >> length);
    for (std::size_t more = 1; more < length && at + more < utf8.size(); ++more) {
      point = (point << 6U) | (static_cast<unsigned char>(utf8[at + more]) & 0x3FU);
    }
    points.push_back(point);
    at += length;
  }
  return points;
}

// Latin-1 keysyms are their code points; the rest of Unicode is 0x01000000 above.
KeySym keysym_of_character(char32_t point) {
  return point < 0x100 ? static_cast<KeySym>(point) : 0x01000000U | static_cast<KeySym>(point);
}

class X11EventInjector final : public EventInjector {
 public:
  // Told of the window's exposes too, to know when it is on the screen. The display's own
  // pointer waits in the screen's far corner, away from the window, whose pointer is only
  // what is sent to it.
  X11EventInjector(Display* display, Window window) : display_(display), window_(window) {
    XSelectInput(display_, window_, ExposureMask);
    const int screen = DefaultScreen(display_);
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0,
                 DisplayWidth(display_, screen) - 1, DisplayHeight(display_, screen) - 1);
    XSync(display_, False);
  }
  ~X11EventInjector() override { XCloseDisplay(display_); }
  X11EventInjector(const X11EventInjector&) = delete;
  X11EventInjector& operator=(const X11EventInjector&) = delete;

  void key(SDL_Keycode keycode, std::uint16_t modifiers) override {
    const KeySym keysym = keysym_of(keycode);
    if (keysym == NoSymbol) {
      ADD_FAILURE() << "no X keysym for SDL's key " << keycode;
      return;
    }
    press(keysym, state_of_modifiers(modifiers));
  }

  void text(std::string_view utf8) override {
    for (const char32_t point : code_points(utf8)) {
      press(keysym_of_character(point), 0);
    }
  }

  void motion(int x_px, int y_px, std::uint32_t held) override {
    XEvent event = pointer_event(MotionNotify, x_px, y_px);
    event.xmotion.state = state_of_buttons(held);
    send(event, PointerMotionMask);
  }

  // The state of a button's event is the buttons held before it.
  void button(int x_px, int y_px, std::uint8_t button, bool down) override {
    const unsigned int number = button == SDL_BUTTON_LEFT     ? Button1
                                : button == SDL_BUTTON_MIDDLE ? Button2
                                                              : Button3;
    send_button(x_px, y_px, number, down);
    const unsigned int mask = Button1Mask << (number - Button1);
    held_ = down ? held_ | mask : held_ & ~mask;
  }

  void wheel(int turn) override {
    const unsigned int number = turn > 0 ? Button4 : Button5;
    send_button(0, 0, number, true);
    send_button(0, 0, number, false);
  }

  // As a window manager asks a window to close.
  void close() override {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    send(event, NoEventMask);
  }

  void resize(int width_px, int height_px) override {
    XResizeWindow(display_, window_, static_cast<unsigned>(width_px),
                  static_cast<unsigned>(height_px));
    XFlush(display_);
  }

  // The server tells the cursor shown only where the pointer stands, and putting the pointer
  // there would send the window events of its own.
  std::optional<bool> host_pointer_hidden() override { return std::nullopt; }

  void wait_shown() override {
    const auto deadline = std::chrono::steady_clock::now() + shown_bound;
    XEvent event;
    while (XCheckTypedWindowEvent(display_, window_, Expose, &event) == False) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd readable{ConnectionNumber(display_), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
        ADD_FAILURE() << "the window was not shown";
        return;
      }
    }
  }

  // Once the server has answered, it has handed everything sent before to the window's
  // connection.
  void settle() override { XSync(display_, False); }

 private:
  XEvent pointer_event(int type, int x_px, int y_px) const {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xmotion.type = type;
    event.xmotion.window = window_;
    event.xmotion.root = DefaultRootWindow(display_);
    event.xmotion.x = x_px;
    event.xmotion.y = y_px;
    event.xmotion.same_screen = True;
    return event;
  }

  void send_button(int x_px, int y_px, unsigned int number, bool down) {
    XEvent event = pointer_event(down ? ButtonPress : ButtonRelease, x_px, y_px);
    event.xbutton.button = number;
    event.xbutton.state = held_;
    send(event, down ? ButtonPressMask : ButtonReleaseMask);
  }

  void press(KeySym keysym, unsigned int state) {
    const auto [keycode, level] = keycode_of(keysym);
    if (keycode == 0) {
      ADD_FAILURE() << "the keyboard's layout has no key for keysym " << keysym;
      return;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.type = KeyPress;
    event.xkey.window = window_;
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.state = state | (level == 1 ? ShiftMask : 0U);
    event.xkey.keycode = keycode;
    event.xkey.same_screen = True;
    send(event, KeyPressMask);
  }

  void send(XEvent& event, long mask) {
    XSendEvent(display_, window_, False, mask, &event);
    XFlush(display_);
  }

  // The key code with keysym at level 0 or 1 (Shift); none (0) when the layout lacks it.
  std::pair<unsigned int, int> keycode_of(KeySym keysym);

  Display* display_;
  Window window_;
  unsigned int held_ = 0;  // X's mask of the buttons down
};

// The keyboard's layout: per_code keysyms for each key code from first_code on.
struct Layout {
  int first_code = 0;
  int per_code = 0;
  std::vector<KeySym> keysyms;
  KeySym at(int code, int level) const {
    const auto row = static_cast<std::size_t>(code - first_code);
    return keysyms[row * static_cast<std::size_t>(per_code) + static_cast<std::size_t>(level)];
  }
  int last_code() const { return first_code + static_cast<int>(keysyms.size()) / per_code - 1; }
};

Layout layout_of(Display* display) {
  Layout layout;
  int last = 0;
  XDisplayKeycodes(display, &layout.first_code, &last);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(layout.first_code),
                                    last - layout.first_code + 1, &layout.per_code);
  layout.keysyms.assign(
      map, map + static_cast<std::ptrdiff_t>(last - layout.first_code + 1) * layout.per_code);
  XFree(map);
  return layout;
}

std::pair<unsigned int, int> X11EventInjector::keycode_of(KeySym keysym) {
  const Layout layout = layout_of(display_);
  for (int code = layout.first_code; code <= layout.last_code(); ++code) {
    for (int level = 0; level < std::min(layout.per_code, 2); ++level) {
      if (layout.at(code, level) == keysym) {
        return {static_cast<unsigned int>(code), level};
      }
    }
  }
  return {0, 0};
}

void add_latin1_keys_to(Display* display) {
  const Layout layout = layout_of(display);
  std::vector<bool> present(0x100, false);
  std::vector<int> free_codes;
  for (int code = layout.first_code; code <= layout.last_code(); ++code) {
    bool empty = true;
    for (int level = 0; level < layout.per_code; ++level) {
      const KeySym keysym = layout.at(code, level);
      empty = empty && keysym == NoSymbol;
      if (level < 2 && keysym < present.size()) {
        present[keysym] = true;
      }
    }
    if (empty) {
      free_codes.push_back(code);
    }
  }
  // The small letters first, then the capitals, then the signs, while free codes last.
  for (KeySym at = 0; at < 0x60 && !free_codes.empty(); ++at) {
    const KeySym keysym = 0x100 - 0x20 * (1 + at / 0x20) + at % 0x20;
    if (!present[keysym]) {
      std::vector<KeySym> every_level(static_cast<std::size_t>(layout.per_code), keysym);
      XChangeKeyboardMapping(display, free_codes.back(), layout.per_code, every_level.data(), 1);
      free_codes.pop_back();
    }
  }
  XSync(display, False);
}

}  // namespace

std::unique_ptr<EventInjector> x11_event_injector(std::uint32_t window_id) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return nullptr;
  }
  return std::make_unique<X11EventInjector>(display, static_cast<Window>(window_id));
}

bool add_x11_latin1_keys() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return false;
  }
  add_latin1_keys_to(display);
  XCloseDisplay(display);
  return true;
}

}  // namespace window_testing
