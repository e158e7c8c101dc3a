#pragma once

#include <cstdlib>

#include "support/temp_folder.h"

namespace xcursor_testing {

// libXcursor reads XCURSOR_PATH once, at its first look for a theme: every theme of this process
// stands in one folder, made at the first call and named in XCURSOR_PATH then.
inline testing_support::TempFolder& cursor_path_folder() {
  static testing_support::TempFolder shared;
  static bool named = ::setenv("XCURSOR_PATH", (shared.path() / "icons").c_str(), 1) == 0;
  (void)named;
  return shared;
}

}  // namespace xcursor_testing
