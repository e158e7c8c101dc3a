#pragma once

#include <csignal>

namespace host {

// Where no terminal catches them (the window, no terminal at all): while this lives, a hang-up,
// an interrupt or a termination request is noted for the front end, which ends the program with
// 129, 130 or 143 through the host's closing path (pc/program_exit.h); a second one while the
// first is still being handled ends the process at once with its status.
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
