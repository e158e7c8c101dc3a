#include "pc/terminal/terminal_environment.h"

#include <cstdlib>

namespace pc::terminal {
namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

TerminalEnvironment TerminalEnvironment::of_process() {
  return TerminalEnvironment{variable("TERM"), variable("TMUX"), variable("STY")};
}

bool inside_multiplexer(const TerminalEnvironment& environment) {
  return !environment.tmux.empty() || !environment.sty.empty() ||
         environment.type.starts_with("screen") || environment.type.starts_with("tmux");
}

bool may_ask_kitty(const TerminalEnvironment& environment) {
  return !inside_multiplexer(environment) && !environment.type.starts_with("linux");
}

}  // namespace pc::terminal
