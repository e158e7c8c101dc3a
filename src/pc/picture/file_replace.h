#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pc::picture {

// Puts `bytes` at `file` so that a failure leaves what was there as it was: the bytes go to a
// new file beside it, which then takes its place. A symbolic link stays and its target gets the
// bytes; a character device or pipe there is written as it stands, a block device or a FIFO
// nobody reads refused (output_file.h). An empty string, or why it failed.
[[nodiscard]] std::string replace_file(const std::filesystem::path& file,
                                       std::span<const std::uint8_t> bytes);

}  // namespace pc::picture
