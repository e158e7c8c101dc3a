#pragma once

#include <memory>
#include <string>

#include "pc/window/window_system.h"

namespace pc::window {

// A window on an X display through Xlib itself: one connection, a few requests to start, and
// the pixels sent as images in bands, so the first frame comes soon after start and little
// memory is held. Null, with a message, when no window can be opened, as without a display.
std::unique_ptr<WindowSystem> open_x11_window(const std::string& title, std::string& error);

}  // namespace pc::window
