// window_sdl.so opens its windows through SDL, for displays other than X11.
#include "pc/window/sdl_window_system.h"
#include "pc/window/window_system.h"

namespace pc::window {

std::unique_ptr<WindowSystem> open_module_window_system(const std::string& title,
                                                        std::string& error) {
  return open_sdl_window(title, error);
}

}  // namespace pc::window
