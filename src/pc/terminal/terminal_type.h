#pragma once

#include <string>

namespace pc::terminal {

// Why a full screen cannot be drawn on a terminal type (null for $TERM): unknown to terminfo,
// or unable to place its cursor (a dumb or printing terminal). Empty when it can. Looks the
// type up only; nothing is written to the terminal or changed in its modes.
[[nodiscard]] std::string terminal_type_problem(const char* terminal_type, int output_descriptor);

}  // namespace pc::terminal
