// window.so opens its windows on X11 itself.
#include "pc/window/window_system.h"
#include "pc/window/x11_window_system.h"

namespace pc::window {

text::Parsed<WindowSystem> open_module_window_system(const std::string& title) {
  return open_x11_window(title);
}

}  // namespace pc::window
