#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "cursor/formats.h"

namespace cursortool {

struct OutputFile {
  std::filesystem::path path;
  const cursor::Bytes* bytes = nullptr;
  std::string link_to{};  // not empty: the file is a symbolic link to this, without bytes
};

// Whether each file may be written: a name that is free, or, with `force`, a regular file or a
// link to a regular file or to nothing (the link itself is replaced, never what it points at).
// A folder, FIFO, socket or device, a link to one, and anything in /dev, /proc or /sys is never
// replaced. Returns the first refusal, empty when all may be written.
[[nodiscard]] std::string check_outputs(std::span<const OutputFile> files, bool force);

// Writes every file (and link) or none, after check_outputs. Each file is written in full
// without a name beside its place (a killed run leaves nothing; a link has a temporary name)
// and takes its name only when all are written; a file it replaces is put back if a later one
// fails. Returns the first error, empty on success.
[[nodiscard]] std::string write_all_or_nothing(std::span<const OutputFile> files, bool force);

}  // namespace cursortool
