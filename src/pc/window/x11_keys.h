#pragma once

#include <cstdint>
#include <optional>

#include "pc/key.h"
#include "pc/window/window_input.h"

namespace pc::window {

// Xlib's modifier bits, as input_of_keysym takes them.
struct X11Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// A key pressed in an X window, by its keysym without Shift (the first of its key code) and the
// modifiers held: the same PC keys as the terminal hands over (see input_of_key). Alt with a
// letter is a key here (kind key): X sends no text for it.
WindowInput input_of_keysym(unsigned long keysym, X11Modifiers modifiers);

// The character of a keysym as the keyboard's layout gives it (with Shift), when code page 437
// has it.
std::optional<Key> key_of_keysym(unsigned long keysym);

}  // namespace pc::window
