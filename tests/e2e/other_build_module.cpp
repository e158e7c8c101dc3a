// A module of another build: it has the entries of the program's modules, but its header names
// another version and interface, so no program of this build may call into it.
#include "pc/module_header.h"

namespace {

const pc::modules::Header other_build{.interface_version = 999, .project_version = "0.0.1"};

}  // namespace

extern "C" const pc::modules::Header* qv_window_module() {
  return &other_build;
}

extern "C" const pc::modules::Header* qv_png_module() {
  return &other_build;
}
