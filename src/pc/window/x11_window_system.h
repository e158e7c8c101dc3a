#pragma once

#include <string>

#include "pc/window/window_system.h"
#include "text/parsed.h"

namespace pc::window {

// A window on an X display through Xlib itself: one connection, a few requests to start, and
// the pixels sent as images in bands, so the first frame comes soon after start and little
// memory is held. Why not, when no window can be opened, as without a display.
text::Parsed<WindowSystem> open_x11_window(const std::string& title);

}  // namespace pc::window
