#pragma once

#include <filesystem>
#include <string_view>
#include <type_traits>
#include <utility>

#include "pc/module_header.h"
#include "text/parsed.h"

namespace host {

// Where a program looks for a module (pc/module_header.h): from its own folder, the path from
// the installed programs' folder to the installed modules, so that an install moved to another
// prefix works as well, and the build tree keeps copies at that path beside its programs.
// Empty when the program's own folder is unknown: a module is never looked for elsewhere.
std::filesystem::path module_path(std::string_view file_name);

// The module's header, once the module is loaded and found to be of this build and interface;
// the reason when it is missing (or is no file the loader could take whole:
// host/module_file.h) or another's. A module stays loaded until the process ends: what it
// started (SDL's threads, exit handlers) may outlive its last use.
text::Parsed<const pc::modules::Header*> load_module(std::string_view file_name,
                                                     const char* entry_name, int interface_version);

// The same for a module's table, which starts with its header.
template <typename Table>
text::Parsed<const Table*> load_module_table(std::string_view file_name, const char* entry_name,
                                             int interface_version) {
  static_assert(std::is_standard_layout_v<Table>, "the header must start the table");
  text::Parsed<const pc::modules::Header*> header =
      load_module(file_name, entry_name, interface_version);
  if (!header.ok()) {
    return text::Failure{std::move(header.error)};
  }
  return reinterpret_cast<const Table*>(header.value);
}

}  // namespace host
