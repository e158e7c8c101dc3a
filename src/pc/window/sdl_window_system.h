#pragma once

#include <memory>
#include <string>

#include "pc/window/window_system.h"

namespace pc::window {

// A window through SDL2: for displays other than X11 (Wayland without X) and for SDL's
// drivers that draw into memory only (SDL_VIDEODRIVER=offscreen). Null, with a message, when
// no window can be opened, as without a display.
std::unique_ptr<WindowSystem> open_sdl_window(const std::string& title, std::string& error);

}  // namespace pc::window
