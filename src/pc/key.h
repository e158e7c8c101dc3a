#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The display manager's three-letter name of a key ("ESC", "RET", "TAB", "BAT", "UPA", "DNA",
// "RIA", "LEA", "FK1".."FK9", "FK0" for F10, "PGU", "PGD"); empty for keys without one.
std::string_view display_key_name(KeyName name);

// A readable name for messages and test output ("Enter", "F10", "'a'").
std::string describe_key(const Key& key);

// Keys written as text for scripts: plain characters stand for themselves, names in braces for
// the others: {ESC} {RET} {TAB} {BAT} {UP} {DOWN} {RIGHT} {LEFT} {F1}..{F10} {PGUP} {PGDN}
// {HOME} {END} {INS} {DEL} {BS} {CLICK r c} and {{ for a brace.
std::vector<Key> parse_key_script(std::string_view script);

}  // namespace pc
