// window.so opens its windows on X11 itself.
#include "pc/window/window_system.h"
#include "pc/window/x11_window_system.h"

namespace pc::window {

std::unique_ptr<WindowSystem> open_module_window_system(const std::string& title,
                                                        std::string& error) {
  return open_x11_window(title, error);
}

}  // namespace pc::window
