#pragma once

#include <array>
#include <cstdint>

namespace pc::picture {

// One glyph of 8 x 16 pixels: a byte a line, the leftmost pixel in the high bit.
using Lines16 = std::array<std::uint8_t, 16>;

// GNU Unifont's glyphs of the 256 code page 437 characters, indexed by the character code;
// generated at build time from the distribution's unifont.hex.
extern const std::array<Lines16, 256> unifont_cp437_lines;

}  // namespace pc::picture
