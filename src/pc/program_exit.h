#pragma once

namespace pc {

// Thrown to end a program, normally or from deep inside a call (a fatal stop, Ctrl-C in the
// terminal); run_program catches it and hands the status to whoever started the program.
struct ProgramExit {
  int status = 0;
};

}  // namespace pc
