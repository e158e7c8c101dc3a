// Sends a burst of pointer moves to an X window, as fast as the server takes them: COUNT
// MotionNotify events over the window's first 256 x 256 pixels, with the left button held
// when asked ("held"), then waits until the server has handed them all on. A window whose
// program reads slower than this finds them queued.
//   x11_send_motion WINDOW_ID COUNT [held]
#include <X11/Xlib.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool read_number(std::string_view text, unsigned long& number) {
  const int base = text.starts_with("0x") ? 16 : 10;
  const std::string_view digits = base == 16 ? text.substr(2) : text;
  const auto [end, failure] =
      std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
  return failure == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long window = 0;
  unsigned long count = 0;
  const bool held = argc == 4 && std::string_view(argv[3]) == "held";
  if ((argc != 3 && !held) || !read_number(argv[1], window) || !read_number(argv[2], count)) {
    std::fputs("usage: x11_send_motion WINDOW_ID COUNT [held]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x11_send_motion: cannot open the display\n", stderr);
    return 1;
  }
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xmotion.type = MotionNotify;
  event.xmotion.window = window;
  event.xmotion.root = DefaultRootWindow(display);
  event.xmotion.same_screen = True;
  event.xmotion.state = held ? Button1Mask : 0;
  for (unsigned long sent = 0; sent < count; ++sent) {
    event.xmotion.x = static_cast<int>(1 + sent % 256);
    event.xmotion.y = static_cast<int>(1 + (sent / 256) % 256);
    XSendEvent(display, window, False, PointerMotionMask, &event);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
