#include <string>
#include <string_view>
#include <vector>

#include "host/display_commands.h"
#include "host/program_host.h"
#include "tester/tester.h"

namespace {

// The display manager's commands, for --help, from its command table; the whole of them, with
// their answers, is in docs/display-manager.md.
std::string commands_help() {
  return "Commands of the display manager (one a line at the prompt):\n" +
         host::display_command_lines() +
         "A number of one or two characters switches the screen mode; an empty line (or Ctrl-D)\n"
         "ends. In a pipe, a refused command is also named on standard error and the status is 4.\n"
         "The commands, answers and forms: docs/display-manager.md (installed in\n"
         "share/doc/qvmouse/display-manager.md).\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string more_help = commands_help();
  // The tester takes no arguments of its own; anything besides the machine's options is ignored.
  return host::host_program(
      argc, argv,
      {"qvtest", "[options]",
       "Sends each typed line to the display manager and shows the decoded answer.", true,
       more_help},
      [](pc::Machine& machine, client::Channel& channel, const std::vector<std::string>&) {
        qvtest::run(machine, channel);
      });
}
