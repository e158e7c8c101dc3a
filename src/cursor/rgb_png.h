#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cursor/formats.h"
#include "text/parsed.h"

namespace cursor {

// A picture of 8-bit RGB pixels, row by row, as a PNG file; the error when it cannot be made.
text::Parsed<Bytes> encode_rgb_png(int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace cursor
