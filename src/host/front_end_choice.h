#pragma once

#include <memory>
#include <string>

#include "host/options.h"

namespace pc {
class FrontEnd;
}

namespace host {

// The one place that picks the host side of the emulated PC: the terminal, or a window titled
// with the program's name. Returns nothing, with the reason in error, when the front end cannot
// start.
std::unique_ptr<pc::FrontEnd> open_front_end(const MachineOptions& options,
                                             const std::string& program_name, std::string& error);

}  // namespace host
