#pragma once

#include <filesystem>

namespace host {

// Whether the file may be handed to the dynamic loader without harm to the process: a regular
// file (the loader would wait for ever on a FIFO) that, when it is ELF, holds all its header
// promises: the ELF header, the program headers with the parts of the file they map, and the
// section header table (the loader maps those parts, and a page past the file's end ends the
// process with SIGBUS). A file that is no ELF at all is left to the loader, which reads rather
// than maps it and says what is wrong.
[[nodiscard]] bool module_file_whole(const std::filesystem::path& path);

}  // namespace host
