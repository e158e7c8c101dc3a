// Asks an X window to close the way a window manager's close button does: a WM_DELETE_WINDOW
// client message (the ICCCM protocol), not a kill. The end-to-end tests run without a window
// manager, so they send it themselves.
//   x11_close_window WINDOW_ID
#include <X11/Xlib.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: x11_close_window WINDOW_ID\n", stderr);
    return 2;
  }
  const std::string_view text = argv[1];
  unsigned long window = 0;
  const int base = text.starts_with("0x") ? 16 : 10;
  const std::string_view digits = base == 16 ? text.substr(2) : text;
  const auto [end, failure] =
      std::from_chars(digits.data(), digits.data() + digits.size(), window, base);
  if (failure != std::errc() || end != digits.data() + digits.size()) {
    std::fprintf(stderr, "x11_close_window: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x11_close_window: cannot open the display\n", stderr);
    return 1;
  }
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0 ? 0 : 1;
}
