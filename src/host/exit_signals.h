#pragma once

#include <csignal>

namespace host {

// While this lives, a hang-up, an interrupt or a termination request is noted for the front
// end, which ends the program with 129, 130 or 143 through the host's closing path; those that
// follow are held, as pc/program_exit.h says. The terminal puts its own handlers over these
// while it is open. Once an end is under way they stay until the process has ended.
class ExitOnSignals {
 public:
  ExitOnSignals();
  ~ExitOnSignals();
  ExitOnSignals(const ExitOnSignals&) = delete;
  ExitOnSignals& operator=(const ExitOnSignals&) = delete;

 private:
  struct sigaction hang_up_ {};
  struct sigaction interrupt_ {};
  struct sigaction terminate_ {};
};

}  // namespace host
