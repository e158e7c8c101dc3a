#pragma once

#include <cstdint>
#include <optional>

#include "pc/key.h"
#include "pc/window/window_input.h"

namespace pc::window {

// A key pressed in an X window, by its keysym without Shift (the first of its key code) and the
// modifiers held: the same PC keys as the terminal hands over (input_of_pressed). Alt with a
// letter is a key here (kind key): X sends no text for it.
WindowInput input_of_keysym(unsigned long keysym, KeyModifiers modifiers);

// The character of a keysym as the keyboard's layout gives it (with Shift), when code page 437
// has it.
std::optional<Key> key_of_keysym(unsigned long keysym);

}  // namespace pc::window
