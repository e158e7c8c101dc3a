#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cursor {

// The PNG that libpng is given to draw a file's picture: the file's signature and header, the
// chunks before its image data that say how its colours read (palette, transparency, gamma,
// colour space), one IDAT chunk with no more image data than the header's rows need (stored,
// not compressed again), and IEND. A few MiB of hostile file can hold image data or compressed
// text that inflates to gigabytes; libpng inflates all of it, so none of that reaches it:
// image data is inflated only up to what the picture needs, and nothing else is inflated here.
// A picture larger than `largest_side` a side, which no reader takes, gets no image data.
struct [[nodiscard]] PngForPicture {
  std::vector<std::uint8_t> png;
  std::size_t inflated = 0;  // bytes of image data inflated
  std::string error;         // a fault in the image data that was needed, as libpng says it
};
PngForPicture png_for_picture(std::span<const std::uint8_t> png, int largest_side);

// The bytes of image data (filter bytes and rows, all of Adam7's passes) that a PNG header
// declares: width, height, bits a sample, colour type and interlace method. 0 for a header
// that no PNG has.
std::size_t png_image_data_size(std::uint32_t width, std::uint32_t height, int bit_depth,
                                int colour_type, int interlace);

}  // namespace cursor
