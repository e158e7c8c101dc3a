#pragma once

#include <filesystem>

namespace host {

// The folder of the running program's file, where it finds what was installed with it; from
// argv0 when the system cannot say (no /proc), empty when neither can.
std::filesystem::path executable_folder(const char* argv0 = nullptr);

}  // namespace host
