#pragma once

#include <string>

#include "pc/window/window_system.h"
#include "text/parsed.h"

namespace pc::window {

// A window through SDL2: for displays other than X11 (Wayland without X) and for SDL's
// drivers that draw into memory only (SDL_VIDEODRIVER=offscreen). Why not, when no window can
// be opened, as without a display.
text::Parsed<WindowSystem> open_sdl_window(const std::string& title);

}  // namespace pc::window
