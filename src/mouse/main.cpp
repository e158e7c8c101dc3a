#include <string>
#include <utility>
#include <vector>

#include "host/program_host.h"
#include "mouse/utility.h"

namespace {

// The program's arguments after the machine's options, as DOS would hand over its command tail.
std::string command_tail_of(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    // No blank leads the tail: "A" and "B" give "A B", no arguments give "", which start-up turns
    // into the start drive.
    if (!tail.empty()) {
      tail += ' ';
    }
    tail += argument;
  }
  return tail;
}

// The shape as the host keeps it: where the cursor folder took it, or what is left to keep.
host::KeptWork kept_work(qvmouse::KeptShape shape) {
  return {std::move(shape.said),
          {std::move(shape.bytes), std::move(shape.names), std::move(shape.text)}};
}

}  // namespace

int main(int argc, char** argv) {
  // The editor's screen is the tallest: its form's 21 rows and the message line.
  constexpr int editor_rows = 22;
  const host::ProgramInfo info{"qvmouse",
                               "[options] [LIBRARY-DIR]",
                               "Draws and saves the display manager's mouse cursors.",
                               false,
                               {},
                               editor_rows};
  return host::host_program(argc, argv, info,
                            [](pc::Machine& machine, client::Channel& channel,
                               const std::vector<std::string>& arguments) {
                              qvmouse::Utility utility(machine, channel);
                              const host::KeepsUnsavedWork keeps(
                                  {[&utility] { return utility.holds_unsaved_work(); },
                                   [&utility] { return kept_work(utility.keep_unsaved_work()); }});
                              utility.run(command_tail_of(arguments));
                            });
}
