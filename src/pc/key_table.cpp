#include "pc/key_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pc {
namespace {

constexpr std::array<KeySpelling, 31> spellings = {{
    {Key::of(KeyName::escape), "Esc", "ESC", "ESC"},
    {Key::of(KeyName::enter), "Enter", "RET", "RET"},
    {Key::of(KeyName::tab), "Tab", "TAB", "TAB"},
    {Key::of(KeyName::back_tab), "Shift-Tab", "S-TAB", "BAT"},
    {Key::of(KeyName::up), "Up", "UP", "UPA"},
    {Key::of(KeyName::down), "Down", "DOWN", "DNA"},
    {Key::of(KeyName::right), "Right", "RIGHT", "RIA"},
    {Key::of(KeyName::left), "Left", "LEFT", "LEA"},
    {Key::of(KeyName::f1), "F1", "F1", "FK1"},
    {Key::of(KeyName::f2), "F2", "F2", "FK2"},
    {Key::of(KeyName::f3), "F3", "F3", "FK3"},
    {Key::of(KeyName::f4), "F4", "F4", "FK4"},
    {Key::of(KeyName::f5), "F5", "F5", "FK5"},
    {Key::of(KeyName::f6), "F6", "F6", "FK6"},
    {Key::of(KeyName::f7), "F7", "F7", "FK7"},
    {Key::of(KeyName::f8), "F8", "F8", "FK8"},
    {Key::of(KeyName::f9), "F9", "F9", "FK9"},
    {Key::of(KeyName::f10), "F10", "F10", "FK0"},
    {Key::of(KeyName::page_up), "PgUp", "PGUP", "PGU"},
    {Key::of(KeyName::page_down), "PgDn", "PGDN", "PGD"},
    {Key::of(KeyName::home), "Home", "HOME", ""},
    {Key::of(KeyName::end), "End", "END", ""},
    {Key::of(KeyName::insert), "Insert", "INS", ""},
    {Key::of(KeyName::del), "Delete", "DEL", ""},
    {Key::of(KeyName::backspace), "Backspace", "BS", ""},
    {Key::of(KeyName::shift_up), "Shift-Up", "S-UP", "SUA"},
    {Key::of(KeyName::shift_down), "Shift-Down", "S-DOWN", "SDA"},
    {Key::of(KeyName::shift_right), "Shift-Right", "S-RIGHT", "SRA"},
    {Key::of(KeyName::shift_left), "Shift-Left", "S-LEFT", "SLA"},
    // The window's close button; a script closes the window with it.
    {Key::of(KeyName::close), "Close", "CLOSE", "CLO"},
    // The blank has a name in scripts, where a bare blank only separates tokens.
    {Key::character(' '), "' '", "SPACE", ""},
}};

bool same_in_any_case(std::string_view a, std::string_view b) {
  const auto upper = [](unsigned char c) { return std::toupper(c); };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

std::span<const KeySpelling> key_spellings() {
  return spellings;
}

const KeySpelling* spelling_of(const Key& key) {
  for (const KeySpelling& row : spellings) {
    if (row.key.name == key.name && (key.name != KeyName::character || row.key.code == key.code)) {
      return &row;
    }
  }
  return nullptr;
}

std::optional<Key> key_of_script_token(std::string_view token) {
  for (const KeySpelling& row : spellings) {
    if (same_in_any_case(token, row.script_token)) {
      return row.key;
    }
  }
  // C-A to C-Z: a letter with Ctrl held.
  if (token.size() == 3 && same_in_any_case(token.substr(0, 2), "C-")) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[2])));
    if (letter >= 'A' && letter <= 'Z') {
      return Key::with_ctrl(static_cast<std::uint8_t>(letter));
    }
  }
  return std::nullopt;
}

std::string_view display_name_of(KeyName name) {
  const KeySpelling* row = spelling_of(Key::of(name));
  return row != nullptr ? row->display_name : std::string_view();
}

std::optional<KeyName> key_of_display_name(std::string_view display_name) {
  if (display_name.empty()) {
    return std::nullopt;
  }
  for (const KeySpelling& row : spellings) {
    if (row.display_name == display_name) {
      return row.key.name;
    }
  }
  return std::nullopt;
}

}  // namespace pc
