#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/key.h"
#include "pc/window/window_input.h"

namespace pc::window {

// A key pressed in an SDL window, as the terminal would hand it over: the same PC keys for the
// function keys, arrows (with Shift, keys of their own), paging, Home/End, Insert/Delete,
// Shift-Tab, (left) Alt with a letter, Ctrl with a letter; Ctrl-C interrupts. Plain characters come
// from the text events (key_of_text), so the keyboard layout is the user's.
WindowInput input_of_key(SDL_Keycode key, std::uint16_t modifiers);

// The first character of a text event, when code page 437 has it.
std::optional<Key> key_of_text(std::string_view utf8);

}  // namespace pc::window
