#include "host/display_commands.h"

#include "display/command_usage.h"

namespace host {

std::string display_command_lines() {
  return display::command_lines("  ");
}

}  // namespace host
