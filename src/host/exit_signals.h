#pragma once

#include <csignal>

namespace host {

// Without a terminal nobody else catches the signals that end a program (and the window leaves
// them to the host): while this lives, a hang-up ends the process with 129, an interrupt with
// 130, a termination request with 143, the statuses the terminal gives them. While the program
// holds work to keep, a hang-up or termination request ends it at its next key wait instead.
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
