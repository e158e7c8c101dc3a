#pragma once

#include "pc/dos/dos.h"
#include "pc/front_end.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/program_exit.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

// One emulated PC per process: the program and the display manager share it.
class Machine {
 public:
  Machine(FrontEnd& front_end, Adapter adapter);

  Video video;
  Mouse mouse;
  Keyboard keyboard;
  LineInput line_input;
  Speaker speaker;
  Dos dos;

  [[noreturn]] void end_program(int status);
};

// Runs a program body and returns its exit status (0 when the body simply returns).
template <typename Body>
int run_program(Body&& body) {
  try {
    body();
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace pc
