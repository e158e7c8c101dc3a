#pragma once

#include <string_view>

namespace pc::terminal {

// Signal handling for a program on a real terminal. While armed:
// - SIGINT, SIGTERM and SIGHUP restore the terminal and end the process with 128 + the signal;
// - crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) restore the terminal and then take
//   their default action;
// - SIGWINCH is noted and wakes whoever waits on wake_descriptor().
// Restoring writes the stored bytes to the output and puts back the terminal modes saved when
// the handlers were installed; handlers do nothing that is unsafe in a signal. One instance at
// a time.
class TerminalSignals {
 public:
  // Saves the terminal modes of input_descriptor now, before anything changes them.
  TerminalSignals(int input_descriptor, int output_descriptor);
  ~TerminalSignals();  // the earlier handlers come back
  // The bytes that put the display back (mouse reports off, attributes, cursor, main screen).
  void set_restore_bytes(std::string_view bytes);
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable once a resize has been signalled; take_resize() empties it.
  int wake_descriptor() const;
  // Whether the terminal was resized since the last call.
  bool take_resize();
};

}  // namespace pc::terminal
