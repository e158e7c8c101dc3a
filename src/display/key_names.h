#pragma once

#include <optional>
#include <string_view>

#include "pc/key.h"

namespace display {

// The display manager's three-letter name of a key ("ESC", "RET", "TAB", "BAT", "UPA", "DNA",
// "RIA", "LEA", "FK1".."FK9", "FK0" for F10, "PGU", "PGD", and "SUA", "SDA", "SRA", "SLA" for
// the arrows with Shift); empty for keys without one.
std::string_view display_key_name(pc::KeyName name);
// The key of a three-letter name (upper case), if there is one.
std::optional<pc::KeyName> key_named(std::string_view display_name);

}  // namespace display
