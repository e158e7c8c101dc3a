#pragma once

#include <cstdint>
#include <string>

namespace pc {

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
  mouse_click,  // a click on the text screen at Key::row, Key::column
};

struct Key {
  KeyName name = KeyName::character;
  std::uint8_t code = 0;  // the character, for KeyName::character
  int row = 0;            // 1-based text cell of a mouse click
  int column = 0;

  static Key character(std::uint8_t c) { return Key{KeyName::character, c, 0, 0}; }
  static Key of(KeyName n) { return Key{n, 0, 0, 0}; }
  static Key click(int row, int column) { return Key{KeyName::mouse_click, 0, row, column}; }
  bool operator==(const Key&) const = default;
};

// A readable name for messages and test output ("Enter", "F10", "'a'").
std::string describe_key(const Key& key);

}  // namespace pc
