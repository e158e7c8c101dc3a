#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/options.h"
#include "pc/headless/script_parser.h"

namespace pc {
class FrontEnd;
}

namespace host {

// The front end that runs: the one asked for, else the terminal when standard input is one and
// headless when it is not.
FrontEndKind resolve_front_end(const MachineOptions& options, bool input_is_terminal);

// Whether a program that reads commands takes them from standard input, one a line: headless,
// with standard input no terminal.
bool commands_from_pipe(FrontEndKind resolved, bool input_is_terminal);

struct [[nodiscard]] OpenedFrontEnd {
  std::unique_ptr<pc::FrontEnd> front_end;  // what the machine uses; null when it cannot start
  pc::FrontEnd* shown = nullptr;            // the terminal or window inside it; null headless
  std::string error;                        // why there is no front end
};

// What the terminal is asked for: how it draws graphics screens, the rows the program's
// screens need at least (blank rows left out; 0 for no more than the screen shown), and
// whether it is asked what it can show at start-up, else only for the first graphics screen
// (a program that opens on a text prompt).
struct TerminalNeeds {
  pc::terminal::GraphicsChoice graphics = pc::terminal::GraphicsChoice::automatic;
  int least_rows = 0;
  bool ask_at_start = true;
};

// The one place that picks the host side of the emulated PC: the terminal or a window titled
// with the program's name, with the key script's steps played before the user's own keys, or
// headless, where the script is all the keyboard there is.
[[nodiscard]] OpenedFrontEnd open_front_end(FrontEndKind kind, const std::string& program_name,
                                            std::vector<pc::ScriptStep> keys,
                                            const TerminalNeeds& terminal);

}  // namespace host
