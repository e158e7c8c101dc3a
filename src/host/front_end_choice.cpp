#include "host/front_end_choice.h"

#include "pc/terminal/terminal_front_end.h"
#include "pc/window/window_front_end.h"

namespace host {

std::unique_ptr<pc::FrontEnd> open_front_end(const MachineOptions& options,
                                             const std::string& program_name, std::string& error) {
  switch (options.front_end) {
    case FrontEndKind::window:
      return pc::WindowFrontEnd::open(program_name, error);
    case FrontEndKind::terminal:
      break;
  }
  return pc::TerminalFrontEnd::open(error);
}

}  // namespace host
