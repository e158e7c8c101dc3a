#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/recovery_places.h"

namespace pc {
class Machine;
}
namespace client {
class Channel;
}

namespace host {

struct ProgramInfo {
  std::string_view name;     // "qvmouse"
  std::string_view usage;    // "[options] [LIBRARY-DIR]"
  std::string_view purpose;  // one line for --help
  // The program reads one command a line at its prompt (qvtest): in a pipe, each line of standard
  // input is one and each answer goes to standard output.
  bool reads_commands = false;
  // What --help says after the machine's options; empty for nothing.
  std::string_view more_help;
  // The rows of the terminal the program's largest screen needs, blank rows left out: a smaller
  // terminal says so before the first screen shows; 0 for each screen's own need.
  int least_terminal_rows = 0;
};

using ProgramBody = std::function<void(pc::Machine& machine, client::Channel& channel,
                                       const std::vector<std::string>& arguments)>;

// What keeping did: `said` names where the work was kept, or says why the program's own place
// could not take it; then the host keeps `left_over` elsewhere (host/recovery_places.h) and
// says where.
struct KeptWork {
  std::string said;  // empty when nothing was kept
  WorkLeftOver left_over;
};

// What a program would lose if it ended now, and how to keep it: while a KeepsUnsavedWork
// lives, every abrupt end (a hang-up: SIGHUP, the terminal gone, the window closed, its X
// connection lost; Ctrl-C or SIGINT; SIGTERM), which the front end carries out where the program
// waits (pc/program_exit.h), calls keep() once before the program unwinds; what became of the
// work goes to standard error once the terminal is restored. While held() is true the window's
// close asks the program first.
struct UnsavedWork {
  std::function<bool()> held;
  std::function<KeptWork()> keep;
};

class KeepsUnsavedWork {
 public:
  explicit KeepsUnsavedWork(UnsavedWork work);
  ~KeepsUnsavedWork();
  KeepsUnsavedWork(const KeepsUnsavedWork&) = delete;
  KeepsUnsavedWork& operator=(const KeepsUnsavedWork&) = delete;
};

// What both programs' main() does: reads the machine's options, answers --help and --version,
// sets up the emulated PC on the chosen front end with its drives, picks the channel (built-in
// display manager, or none with --no-display-manager; traced with --trace), runs the body, writes
// --dump-screen and restores the terminal. Returns the program's exit status (host/exit_status.h):
// a key script that runs out, or whose WAIT fails, ends the program with 3 and the screen's last
// rows on standard error.
int host_program(int argc, const char* const* argv, const ProgramInfo& info,
                 const ProgramBody& body);

}  // namespace host
