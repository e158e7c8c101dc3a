#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "cursor/formats.h"
#include "cursor/shape.h"

namespace testing_support {

// PNGs put together chunk by chunk, as other programs (and hostile ones) make them.

struct PngHeader {
  std::uint32_t width = 16;
  std::uint32_t height = 16;
  std::uint8_t bit_depth = 8;
  std::uint8_t colour_type = 6;  // RGBA
  std::uint8_t interlace = 0;
};

cursor::Bytes png_chunk(std::string_view type, const cursor::Bytes& data,
                        bool good_check_sum = true);

// The zlib stream of the data, then `zero_mib` MiB of zeros more in the same stream: a few KiB
// of file for each thousand MiB, as a PNG bomb holds them. Each MiB of zeros is deflated once
// and repeated, which a full flush lets stand alone.
cursor::Bytes zlib_stream(const cursor::Bytes& data, std::size_t zero_mib = 0);

// The signature, the header, `before` (chunks before the image data), the stream in IDAT chunks
// of at most `idat_size` bytes each, `after` (chunks after the image data) and IEND.
cursor::Bytes png_file(const PngHeader& header, const cursor::Bytes& stream,
                       const cursor::Bytes& before = {}, const cursor::Bytes& after = {},
                       std::size_t idat_size = std::numeric_limits<std::uint32_t>::max());

// The image data of a 16 x 16 RGBA picture of the shape (each row its filter byte 0):
// transparent, black, white, magenta for inverted.
cursor::Bytes rgba_rows(const cursor::Shape& shape);

}  // namespace testing_support
