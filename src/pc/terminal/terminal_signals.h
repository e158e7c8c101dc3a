#pragma once

#include <string_view>

namespace pc::terminal {

// Signal handling for a program on a real terminal. While armed:
// - SIGINT, SIGTERM and SIGHUP are noted (note_end_signal) and wake whoever waits on
//   wake_descriptor(): the front end ends the program with 128 + the signal; those that follow
//   are held, and one the user insists with restores the terminal and ends the process at once;
// - every other signal whose default action ends the process (SIGQUIT, SIGUSR1, SIGALRM,
//   SIGPIPE, the crash signals ...) restores the terminal and then takes that default action;
// - SIGTSTP restores the terminal and stops the process; once it is continued (SIGCONT) the
//   front end is told to take the terminal back and draw everything again;
// - SIGWINCH is noted and wakes whoever waits on wake_descriptor().
// A signal the process was started with ignored stays ignored. Restoring writes the stored
// bytes to the output and puts back the terminal modes saved when the handlers were
// installed; handlers do nothing that is unsafe in a signal. One instance at a time.
class TerminalSignals {
 public:
  // Saves the terminal modes of input_descriptor now, before anything changes them.
  TerminalSignals(int input_descriptor, int output_descriptor);
  ~TerminalSignals();  // the earlier handlers come back
  // The bytes that put the display back (mouse reports off, attributes, cursor, main screen).
  void set_restore_bytes(std::string_view bytes);
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;
  // Curses puts in handlers of its own where it thinks it finds none (its memory of that
  // survives a fork); after it has started, ours are put back.
  void take_back_handlers();

  // Gives the terminal back and stops the process, as SIGTSTP from the shell does (Ctrl-Z
  // typed in raw mode); returns once the process is continued. Nothing happens when the
  // process was started with stopping ignored.
  void stop_process();

  // Readable once a resize or a continue has been signalled; drain_wake() empties it.
  int wake_descriptor() const;
  // Whether the process was continued after a stop since the last call: the terminal's modes
  // and screen are the shell's until the front end takes them back.
  bool take_continued();
  // Whether the terminal was resized (or the process continued) since the last call.
  bool take_resize();
  // Empties the wake descriptor; done before the flags are read, so a signal that comes after
  // the reading wakes the next wait.
  void drain_wake();
};

// While one exists, a stop signal waits: a frame goes out whole before the terminal is given
// back.
class StopDeferred {
 public:
  StopDeferred();
  ~StopDeferred();
  StopDeferred(const StopDeferred&) = delete;
  StopDeferred& operator=(const StopDeferred&) = delete;
};

}  // namespace pc::terminal
