#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "pc/module_header.h"

namespace host {

// Where a program looks for a module (pc/module_header.h): from its own folder, the path from
// the installed programs' folder to the installed modules, so that an install moved to another
// prefix works as well, and the build tree keeps copies at that path beside its programs.
// Empty when the program's own folder is unknown: a module is never looked for elsewhere.
std::filesystem::path module_path(std::string_view file_name);

// The module's header, once the module is loaded and found to be of this build and interface;
// null with the reason when it is missing (or is no file the loader could take whole:
// host/module_file.h) or another's. A module stays loaded until the process ends: what it
// started (SDL's threads, exit handlers) may outlive its last use.
const pc::modules::Header* load_module(std::string_view file_name, const char* entry_name,
                                       int interface_version, std::string& error);

// The same for a module's table, which starts with its header.
template <typename Table>
const Table* load_module_table(std::string_view file_name, const char* entry_name,
                               int interface_version, std::string& error) {
  static_assert(std::is_standard_layout_v<Table>, "the header must start the table");
  return reinterpret_cast<const Table*>(
      load_module(file_name, entry_name, interface_version, error));
}

}  // namespace host
