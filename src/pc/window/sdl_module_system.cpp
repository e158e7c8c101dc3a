// window_sdl.so opens its windows through SDL, for displays other than X11.
#include "pc/window/sdl_window_system.h"
#include "pc/window/window_system.h"

namespace pc::window {

text::Parsed<WindowSystem> open_module_window_system(const std::string& title) {
  return open_sdl_window(title);
}

}  // namespace pc::window
