#pragma once

#include <filesystem>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"
#include "text/parsed.h"

namespace cursortool {

// A file's bytes, or "-" for standard input. Files past a size no cursor reaches are refused
// rather than read whole.
text::Parsed<cursor::Bytes> read_input(const std::string& name, std::istream& standard_input);

// The name made a valid DOS 8.3 base name, upper case (the caller adds the extension).
struct DosName {
  std::string name;
  bool changed = false;  // characters replaced or cut, not just the case
};
DosName dos_base_name(std::string_view stem);

// The frames of an animated cursor given as FILE1,FILE2,...: the name alone where a file of that
// name exists or it has no comma.
std::vector<std::string> frame_files(const std::string& list);

// A C identifier made from a file's stem.
std::string identifier_of(std::string_view stem);

}  // namespace cursortool
