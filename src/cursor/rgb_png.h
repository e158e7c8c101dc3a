#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cursor/formats.h"

namespace cursor {

// A picture of 8-bit RGB pixels, row by row, as a PNG file; the error when it cannot be made.
struct [[nodiscard]] EncodedPng {
  Bytes bytes;
  std::string error;
};
EncodedPng encode_rgb_png(int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace cursor
