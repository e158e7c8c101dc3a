#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "pc/key.h"

namespace pc {

// Every spelling of one key: how messages describe it, how a key script names it and the
// display manager's name for it as an exit key. Clicks, releases, pointer moves, Alt and Ctrl
// keys and the characters other than the blank have rules of their own instead of rows.
struct KeySpelling {
  Key key;
  std::string_view description;   // "Shift-Tab"
  std::string_view script_token;  // "S-TAB", read in any case
  std::string_view display_name;  // "BAT"; empty for keys the display manager does not name
};

// The one table, a row for each key with a name.
std::span<const KeySpelling> key_spellings();

// The row of a key, or null for a key without one.
const KeySpelling* spelling_of(const Key& key);
// The key of a script token, in any case ("s-tab", "S-TAB"); C-A to C-Z are Ctrl with a letter.
std::optional<Key> key_of_script_token(std::string_view token);
// The display manager's name of a key ("FK0" for F10), empty when it has none.
std::string_view display_name_of(KeyName name);
// The key of a display-manager name, which is upper case ("BAT"), if there is one.
std::optional<KeyName> key_of_display_name(std::string_view display_name);

}  // namespace pc
