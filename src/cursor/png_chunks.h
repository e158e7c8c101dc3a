#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cursor {

// A number as PNG writes it: four bytes, the highest first.
std::uint32_t png_u32(std::span<const std::uint8_t> bytes, std::size_t at);

// A PNG's chunks: every one whose bytes lie wholly within the file, in order.
struct PngChunk {
  std::size_t start = 0;  // the length field
  std::string_view type;
  std::span<const std::uint8_t> data;
  std::size_t size() const { return data.size() + 12; }  // with length, type and CRC
};
std::vector<PngChunk> png_chunks(std::span<const std::uint8_t> png);
// The CRC after the chunk's data covers its type and data.
bool has_good_check_sum(std::span<const std::uint8_t> png, const PngChunk& chunk);

// The chunk, with its length and CRC, added at the end of `out`.
void append_png_chunk(std::vector<std::uint8_t>& out, std::string_view type,
                      std::span<const std::uint8_t> data);

// PNG's own text chunks (tEXt), which carry what a picture alone cannot, such as the hot spot.

// The text of the first tEXt chunk with this keyword before the file's IEND chunk, as a PNG
// reader takes it: a chunk with a wrong check sum, one after IEND and one that runs past the
// file's end are not taken, the first two with a warning.
struct [[nodiscard]] PngText {
  std::optional<std::string> text;
  std::vector<std::string> warnings;
};
PngText png_text(std::span<const std::uint8_t> png, std::string_view keyword);

// The file with a tEXt chunk put in just before its IEND chunk.
std::vector<std::uint8_t> with_png_text(std::span<const std::uint8_t> png, std::string_view keyword,
                                        std::string_view text);

}  // namespace cursor
