#pragma once

#include <filesystem>
#include <string>

#include "host/options.h"

namespace pc {
class Dos;
}

namespace host {

// The display manager's own library folder: the option, else the first existing of the share
// folder beside the program, the build's and the installed one.
std::filesystem::path forms_folder(const MachineOptions& options, const char* argv0);

// Maps the drives of the options; C: is the working directory unless a mapping names it.
// Returns a message on failure, empty on success.
[[nodiscard]] std::string map_drives(pc::Dos& dos, const MachineOptions& options);

}  // namespace host
