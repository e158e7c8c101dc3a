// One image of a Windows cursor or icon held as a device-independent bitmap: a
// BITMAPINFOHEADER whose height counts both bitmaps, a palette for 1, 4 and 8 bits a pixel, the
// colour (XOR) bitmap, then the 1-bit AND mask; rows bottom up, each padded to 32 bits, the
// leftmost pixel in the highest bits. Where AND is 1 the screen shows, changed by the colour;
// 32-bit images may say the same by their alpha instead.
#include "cursor/windows_bitmap.h"

#include <utility>

#include "cursor/little_endian.h"
#include "text/parsed.h"

namespace cursor {
namespace {

constexpr std::uint32_t header_size = 40;
constexpr std::size_t largest_palette = 256;

struct Layout {
  int width = 0;
  int height = 0;  // of one bitmap: half the header's
  int bits = 0;    // a pixel
  std::size_t palette_at = 0;
  std::size_t colours = 0;
  std::size_t colour_at = 0;
  std::size_t colour_row = 0;
  std::size_t mask_at = 0;
  std::size_t mask_row = 0;
};

std::size_t row_bytes(int width, int bits) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

text::Parsed<Layout> read_layout(const LittleEndian& image, const ReadOptions& options,
                                 const PictureRule& rule) {
  Layout layout;
  std::uint32_t size = image.u32(0);
  if (!image.has(0, header_size) || size < header_size || !image.has(0, size)) {
    return text::Failure{"broken image: its bitmap header runs past the file's end"};
  }
  std::int32_t height = image.s32(8);
  if (height <= 0) {
    return text::Failure{"broken image: a bitmap " + std::to_string(height) + " rows high"};
  }
  layout.width = image.s32(4);
  layout.height = height / 2;
  if (std::string refused = size_refused(layout.width, layout.height, options, rule);
      !refused.empty()) {
    return text::Failure{refused};
  }
  layout.bits = image.u16(14);
  if (image.u32(16) != 0) {
    return text::Failure{"compressed bitmap (kind " + std::to_string(image.u32(16)) +
                         "): not read"};
  }
  if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && layout.bits != 24 &&
      layout.bits != 32) {
    return text::Failure{std::to_string(layout.bits) +
                         " bits a pixel: only 1, 4, 8, 24 and 32 are read"};
  }
  std::uint32_t used = image.u32(32);
  layout.colours = layout.bits > 8 ? 0 : used != 0 ? used : std::size_t{1} << layout.bits;
  if (layout.colours > largest_palette) {
    return text::Failure{"broken image: a palette of " + std::to_string(used) + " colours"};
  }
  layout.palette_at = size;
  layout.colour_at = layout.palette_at + 4 * layout.colours;
  layout.colour_row = row_bytes(layout.width, layout.bits);
  layout.mask_at = layout.colour_at + layout.colour_row * static_cast<std::size_t>(layout.height);
  layout.mask_row = row_bytes(layout.width, 1);
  if (!image.has(layout.colour_at, layout.colour_row * static_cast<std::size_t>(layout.height))) {
    return text::Failure{"broken image: its pixels run past the file's end"};
  }
  return layout;
}

// Bits of a pixel at column x of a row starting at `row`: the leftmost in the highest bits.
unsigned bits_at(const LittleEndian& image, std::size_t row, int x, int bits) {
  std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
  unsigned byte = image.u8(row + bit / 8);
  unsigned shift = 8U - static_cast<unsigned>(bit % 8) - static_cast<unsigned>(bits);
  return (byte >> shift) & ((1U << static_cast<unsigned>(bits)) - 1U);
}

Rgba colour_at(const LittleEndian& image, const Layout& layout, int x, std::size_t row,
               int& past_palette) {
  if (layout.bits >= 24) {
    std::size_t at = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(layout.bits / 8);
    return {image.u8(at + 2), image.u8(at + 1), image.u8(at),
            layout.bits == 32 ? image.u8(at + 3) : 255};
  }
  unsigned index = bits_at(image, row, x, layout.bits);
  if (index >= layout.colours) {
    ++past_palette;
    return {0, 0, 0, 255};
  }
  std::size_t at = layout.palette_at + 4 * static_cast<std::size_t>(index);
  return {image.u8(at + 2), image.u8(at + 1), image.u8(at), 255};
}

// A 32-bit image with any alpha says by it what shows; others by the AND mask.
bool has_alpha(const LittleEndian& image, const Layout& layout) {
  if (layout.bits != 32) {
    return false;
  }
  for (int y = 0; y < layout.height; ++y) {
    for (int x = 0; x < layout.width; ++x) {
      std::size_t row = layout.colour_at + static_cast<std::size_t>(y) * layout.colour_row;
      if (image.u8(row + 4 * static_cast<std::size_t>(x) + 3) != 0) {
        return true;
      }
    }
  }
  return false;
}

// Where AND is 1 the colour changes the screen: black leaves it as it is, white inverts it.
Sample sample_with_mask(Rgba rgba, bool screen_shows) {
  rgba.alpha = 255;
  if (!screen_shows) {
    return sample_of(rgba, false);
  }
  if (rgba.red == 0 && rgba.green == 0 && rgba.blue == 0) {
    return {};
  }
  bool white = rgba.red == 255 && rgba.green == 255 && rgba.blue == 255;
  return {Pixel::inverted, 0, white};
}

}  // namespace

PictureReading picture_of_windows_bitmap(std::span<const std::uint8_t> bytes,
                                         const ReadOptions& options, const PictureRule& rule) {
  PictureReading reading;
  LittleEndian image(bytes);
  text::Parsed<Layout> read = read_layout(image, options, rule);
  if (!read.ok()) {
    reading.error = std::move(read.error);
    return reading;
  }
  const Layout& layout = read.value;
  bool alpha = has_alpha(image, layout);
  if (!alpha &&
      !image.has(layout.mask_at, layout.mask_row * static_cast<std::size_t>(layout.height))) {
    reading.error = "broken image: its mask runs past the file's end";
    return reading;
  }
  SampledPicture& picture = reading.picture;
  picture = SampledPicture(layout.width, layout.height);
  int past_palette = 0;
  for (int y = 0; y < layout.height; ++y) {
    auto from_bottom = static_cast<std::size_t>(layout.height - 1 - y);
    std::size_t row = layout.colour_at + from_bottom * layout.colour_row;
    std::size_t mask_row = layout.mask_at + from_bottom * layout.mask_row;
    for (int x = 0; x < layout.width; ++x) {
      Rgba rgba = colour_at(image, layout, x, row, past_palette);
      picture.at(x, y) = alpha ? sample_of(rgba, false)
                               : sample_with_mask(rgba, bits_at(image, mask_row, x, 1) != 0);
    }
  }
  if (past_palette > 0) {
    reading.warnings.push_back(std::to_string(past_palette) +
                               " pixels with a palette index past the palette's " +
                               std::to_string(layout.colours) + " colours, read as black");
  }
  return reading;
}

}  // namespace cursor
