#pragma once

#include <cstdint>
#include <string>

namespace pc {

// Mouse buttons as the mouse driver reports them.
inline constexpr std::uint8_t left_button = 1;
inline constexpr std::uint8_t right_button = 2;
inline constexpr std::uint8_t middle_button = 4;

// Every key the PC keyboard hands to a program or to the display manager.
enum class KeyName : std::uint8_t {
  character,  // a printable code page 437 byte in Key::code
  escape,
  enter,
  tab,
  back_tab,  // shift-tab
  up,
  down,
  right,
  left,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  page_up,
  page_down,
  home,
  end,
  insert,
  del,
  backspace,
  shift_up,  // an arrow with Shift held
  shift_down,
  shift_right,
  shift_left,
  mouse_click,    // a mouse button pressed on the text screen at Key::row, Key::column
  mouse_move,     // the host's pointer moved, with Key::buttons held
  alt,            // Alt held with the printable byte in Key::code; no form binds it
  ctrl,           // Ctrl held with the letter in Key::code ('A' to 'Z')
  mouse_release,  // the mouse buttons in Key::buttons let go at Key::row, Key::column
  close,          // the window's close button: the user asks the program to end
};
inline constexpr KeyName last_key_name = KeyName::close;

struct Key {
  KeyName name = KeyName::character;
  std::uint8_t code = 0;  // the character, for KeyName::character and KeyName::alt
  int row = 0;            // 1-based text cell of a mouse click or move
  int column = 0;
  // The exact screen pixel of a move or click in a graphics mode, 0-based; -1 when the front
  // end knows only the cell.
  int x_px = -1;
  int y_px = -1;
  // The mouse buttons (pc/mouse.h) held during a move, pressed by a click, let go by a release.
  std::uint8_t buttons = 0;

  static constexpr Key character(std::uint8_t c) {
    return Key{KeyName::character, c, 0, 0, -1, -1, 0};
  }
  static constexpr Key of(KeyName n) { return Key{n, 0, 0, 0, -1, -1, 0}; }
  // A press of a mouse button (the left one unless named), without its release.
  static constexpr Key click(int row, int column, std::uint8_t button = left_button) {
    return Key{KeyName::mouse_click, 0, row, column, -1, -1, button};
  }
  static constexpr Key release(int row, int column, std::uint8_t buttons) {
    return Key{KeyName::mouse_release, 0, row, column, -1, -1, buttons};
  }
  static constexpr Key move(int row, int column, std::uint8_t buttons = 0) {
    return Key{KeyName::mouse_move, 0, row, column, -1, -1, buttons};
  }
  // A move to an exact pixel, with the cell that holds it.
  static constexpr Key move_to_pixel(int row, int column, int x_px, int y_px,
                                     std::uint8_t buttons = 0) {
    return Key{KeyName::mouse_move, 0, row, column, x_px, y_px, buttons};
  }
  static constexpr Key with_alt(std::uint8_t c) { return Key{KeyName::alt, c, 0, 0, -1, -1, 0}; }
  static constexpr Key with_ctrl(std::uint8_t letter) {
    return Key{KeyName::ctrl, letter, 0, 0, -1, -1, 0};
  }
  bool operator==(const Key&) const = default;
};

// A readable name for messages and test output ("Enter", "F10", "'a'", "Alt+a").
std::string describe_key(const Key& key);

}  // namespace pc
