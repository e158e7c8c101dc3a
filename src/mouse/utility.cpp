#include "mouse/utility.h"

#include "pc/machine.h"

namespace qvmouse {

Utility::Utility(pc::Machine& machine, client::Channel& channel)
    : dm(channel, machine), pc(machine) {
  // An answer the client cannot store (a number beyond 16 bits) is a failed operation like any
  // other. A handler's own commands may fail the same way; such a nested failure is dropped so
  // that one bad answer cannot call the handler without end.
  dm.on_error = [this, handling = false](int error_number) mutable {
    if (handling) {
      return;
    }
    handling = true;
    fail(error_number);
    handling = false;
  };
}

void Utility::run(std::string_view command_tail) {
  start_up(command_tail);
  main_form();
}

}  // namespace qvmouse
