#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cursor {

// PNG's own text chunks (tEXt), which carry what a picture alone cannot, such as the hot spot.

// The text of the first tEXt chunk with this keyword before the file's IEND chunk, as a PNG
// reader takes it: a chunk with a wrong check sum, one after IEND and one that runs past the
// file's end are not taken, the first two with a warning.
struct PngText {
  std::optional<std::string> text;
  std::vector<std::string> warnings;
};
PngText png_text(std::span<const std::uint8_t> png, std::string_view keyword);

// The file with a tEXt chunk put in just before its IEND chunk.
std::vector<std::uint8_t> with_png_text(std::span<const std::uint8_t> png, std::string_view keyword,
                                        std::string_view text);

}  // namespace cursor
