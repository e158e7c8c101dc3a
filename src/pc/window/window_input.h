#pragma once

#include <cstdint>
#include <optional>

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

// A key of the window system as both systems describe it: the PC key it names (before Shift),
// or its letter ('a' to 'z', without Shift), or the screenshot key; and the modifiers held.
struct PressedKey {
  std::optional<KeyName> name;
  char letter = 0;
  bool screenshot = false;
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // the left Alt only: the right one is AltGr on many keyboards
};

// The key as the terminal would hand it over: named keys (Shift-Tab and the shifted arrows keys
// of their own), Ctrl with a letter, Alt with a letter (of kind alt_letter_kind: alt_key where a
// text event follows it, key where none does); Ctrl-C interrupts. Anything else is none, and
// plain characters come as text.
WindowInput input_of_pressed(const PressedKey& key, KeyModifiers modifiers,
                             WindowInputKind alt_letter_kind);

}  // namespace pc::window
