/*
 * Builds the PC's parts around one front end; ends a program by exception.
 */
#include "pc/machine.h"

namespace pc {

Machine::Machine(FrontEnd& front_end, Adapter adapter)
    : video(adapter), keyboard(front_end, video, mouse), speaker(front_end) {}

void Machine::end_program(int status) {
  throw ProgramExit{status};
}

}  // namespace pc
