#pragma once

#include <string>

namespace host {

// The built-in display manager's commands, one a line with its summary, as a program's --help
// lists them (qvtest's). They come from the display manager's command table, which the host
// sees and the tester does not.
std::string display_command_lines();

}  // namespace host
