#pragma once

// A program loads some of its parts only when a run needs them (the window and SDL under it,
// the PNG writer and libpng), as modules: shared objects with one entry that hands out a table
// of plain functions. Each table starts with this header, which the program checks before it
// calls anything: a module of another build or interface is refused.
namespace pc::modules {

struct Header {
  int interface_version = 0;
  const char* project_version = "";  // of the build the module comes from
};

// The type of every module's one entry.
using Entry = const Header* (*)();

}  // namespace pc::modules
