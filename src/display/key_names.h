#pragma once

#include <string_view>

#include "pc/key.h"

namespace display {

// The display manager's three-letter name of a key ("ESC", "RET", "TAB", "BAT", "UPA", "DNA",
// "RIA", "LEA", "FK1".."FK9", "FK0" for F10, "PGU", "PGD"); empty for keys without one.
std::string_view display_key_name(pc::KeyName name);

}  // namespace display
