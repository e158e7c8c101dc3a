#pragma once

#include <filesystem>

namespace display {

// How the display manager is set up when the machine starts.
struct Settings {
  // The folder holding the display manager's own copy of the form library, looked at when a
  // program names a library file that does not exist; empty turns the fallback off.
  std::filesystem::path forms_dir;
};

}  // namespace display
