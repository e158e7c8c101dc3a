#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursortool/options.h"

namespace cursortool {

// A cursor read from a file ("-": standard input): an X bitmap with its mask when one is named
// or NAME_mask.xbm stands beside NAME.xbm. `reading.error` says what is wrong with it.
struct [[nodiscard]] Input {
  std::string name;
  std::optional<cursor::Format> format;
  bool pair = false;               // an X bitmap read with its mask
  std::vector<std::string> notes;  // what the user should know of how it was read
  cursor::Reading reading;
};
Input read_cursor_file(const std::string& name, const Options& options,
                       std::istream& standard_input);

// "qvcursor: NAME: note" for each note.
void print_notes(const Input& input, std::ostream& err);

// NAME_mask.xbm beside NAME.xbm; empty for a name that is not NAME.xbm.
std::string mask_beside(const std::string& name);

}  // namespace cursortool
