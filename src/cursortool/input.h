#pragma once

#include <istream>
#include <string>

#include "cursor/formats.h"

namespace cursortool {

// A cursor read from a file ("-": standard input), with an X bitmap's mask when one is
// named. `reading.error` says what is wrong with it.
struct Input {
  std::string name;
  cursor::Format format = cursor::Format::record;
  cursor::Reading reading;
};
Input read_cursor_file(const std::string& name, const std::string& mask_name,
                       std::istream& standard_input);

}  // namespace cursortool
