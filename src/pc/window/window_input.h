#pragma once

#include <cstdint>

#include "pc/key.h"

namespace pc::window {

// A key pressed in the window, as the front end takes it from the window system.
enum class WindowInputKind : std::uint8_t {
  none,        // a key that means nothing to the PC programs
  key,         // a PC key
  alt_key,     // Alt with a letter, a PC key; the text event that follows it is not one
  interrupt,   // Ctrl-C: the program is to end
  screenshot,  // F12: the host saves the screen; the program never sees it
};

struct WindowInput {
  WindowInputKind kind = WindowInputKind::none;
  Key key{};
  bool operator==(const WindowInput&) const = default;
};

}  // namespace pc::window
