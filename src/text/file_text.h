#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace text {

// The first max_bytes bytes of a host file (all of a shorter one), read through C's stdio
// rather than a stream, which would bring the C++ locales into every program; none when the
// file cannot be opened or read. A caller that reads one byte past its limit learns that the
// file is longer.
std::optional<std::string> read_file_start(const std::filesystem::path& file,
                                           std::size_t max_bytes);

}  // namespace text
