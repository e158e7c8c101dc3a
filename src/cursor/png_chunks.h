#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cursor {

// PNG's own text chunks (tEXt), which carry what a picture alone cannot, such as the hot spot.

// The text of the first tEXt chunk with this keyword, if the file's chunks hold one; a file
// whose chunks run past its end gives nothing.
std::optional<std::string> png_text(std::span<const std::uint8_t> png, std::string_view keyword);

// The file with a tEXt chunk put in just before its IEND chunk.
std::vector<std::uint8_t> with_png_text(std::span<const std::uint8_t> png, std::string_view keyword,
                                        std::string_view text);

}  // namespace cursor
