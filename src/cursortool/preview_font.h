#pragma once

#include <array>
#include <cstdint>

namespace cursortool {

inline constexpr int glyph_width = 5;
inline constexpr int glyph_height = 7;

// The rows of a character's glyph, bit 4 the leftmost pixel.
std::array<std::uint8_t, glyph_height> glyph_of(char character);

}  // namespace cursortool
