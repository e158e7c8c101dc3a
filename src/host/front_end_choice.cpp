#include "host/front_end_choice.h"

#include "pc/terminal/terminal_front_end.h"

namespace host {

std::unique_ptr<pc::FrontEnd> open_front_end(const MachineOptions& /*options*/,
                                             std::string& error) {
  return pc::TerminalFrontEnd::open(error);
}

}  // namespace host
