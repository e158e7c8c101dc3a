#pragma once

#include <ostream>
#include <string_view>

namespace cursortool {

// "qvcursor: MESSAGE" on a line of its own. Messages show file names, the user's words and what
// files hold, so their control bytes are shown escaped (\xNN): none reaches the terminal.
void say(std::ostream& err, std::string_view message);
// The same, then the line that points to --help: for a call that is wrong as it stands.
void say_usage(std::ostream& err, std::string_view message);

}  // namespace cursortool
