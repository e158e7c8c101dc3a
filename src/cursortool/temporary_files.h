#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cursor/formats.h"

namespace cursortool {

// Files of the name ".qvcursor-PID-N" are ours: a file being written or a file being replaced,
// for as long as a call runs. One whose process has ended is left from a run that was killed.
inline constexpr std::string_view temporary_prefix = ".qvcursor-";

// A number not yet used by this process for a temporary.
std::uint32_t new_temporary_number();
std::filesystem::path temporary_name(const std::filesystem::path& folder, std::uint32_t number);
// The process that made one of our temporaries, from its name.
std::optional<pid_t> maker_of(std::string_view name);
// Removes the temporaries (files and links, never a folder) that ended processes left in the
// folder; once a run for each folder, as a batch writes a thousand files into one.
void remove_stale_temporaries_once(const std::filesystem::path& folder);

// Writes all the bytes; the host's error number, 0 when they went well.
[[nodiscard]] int write_whole(int descriptor, const cursor::Bytes& bytes);
std::string system_error(int number);

}  // namespace cursortool
