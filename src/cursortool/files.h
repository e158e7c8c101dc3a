#pragma once

#include <filesystem>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"

namespace cursortool {

// A file's bytes, or "-" for standard input. Files past a size no cursor reaches are refused
// rather than read whole.
struct FileBytes {
  cursor::Bytes bytes;
  std::string error;
  bool ok() const { return error.empty(); }
};
FileBytes read_input(const std::string& name, std::istream& standard_input);

struct OutputFile {
  std::filesystem::path path;
  const cursor::Bytes* bytes = nullptr;
};

// Writes every file or none: each goes to a temporary file beside it, and only when all are
// written are they renamed into place. An existing file is kept unless `force`. Returns the
// error, empty on success.
std::string write_all_or_nothing(std::span<const OutputFile> files, bool force);

// The name made a valid DOS 8.3 base name, upper case (the caller adds the extension).
struct DosName {
  std::string name;
  bool changed = false;  // characters replaced or cut, not just the case
};
DosName dos_base_name(std::string_view stem);

// A C identifier made from a file's stem.
std::string identifier_of(std::string_view stem);

}  // namespace cursortool
