// Windows cursors (.cur) and icons (.ico) written: one 1-bit image for each size (16, 32 and 48
// unless others are asked for, or the single one --size names), each drawn from the 16 x 16
// shape by whole pixels. Its AND mask and colour bitmap keep all four pixels: transparent
// (AND 1, black), black (AND 0, black), white (AND 0, white) and inverted (AND 1, white). A
// cursor's hot spot is in each image's directory entry, scaled with that image.
#include <algorithm>
#include <utility>

#include "cursor/formats.h"
#include "cursor/image_sizes.h"
#include "cursor/little_endian.h"
#include "cursor/windows_layout.h"
#include "text/parsed.h"

namespace cursor {
namespace {

// The 1-bit image: header, palette (black, white), colour bitmap, AND mask, rows bottom up.
Bytes one_bit_image(const Shape& shape, int size) {
  std::size_t row = static_cast<std::size_t>(size + 31) / 32 * 4;
  Bytes image;
  put_u32(image, 40);
  put_u32(image, static_cast<std::uint32_t>(size));
  put_u32(image, static_cast<std::uint32_t>(2 * size));
  put_u16(image, 1);  // planes
  put_u16(image, 1);  // bits a pixel
  put_u32(image, 0);  // no compression
  put_u32(image, static_cast<std::uint32_t>(2 * row * static_cast<std::size_t>(size)));
  put_u32(image, 0);
  put_u32(image, 0);
  put_u32(image, 2);  // colours used
  put_u32(image, 0);
  put_u32(image, 0x000000);
  put_u32(image, 0xFFFFFF);
  for (bool mask : {false, true}) {
    for (int y = size - 1; y >= 0; --y) {
      Bytes bits(row, 0);
      for (int x = 0; x < size; ++x) {
        Pixel pixel = shape.at({source_pixel(x, size), source_pixel(y, size)});
        bool set = mask ? pixel == Pixel::screen || pixel == Pixel::inverted
                        : pixel == Pixel::white || pixel == Pixel::inverted;
        bits[static_cast<std::size_t>(x / 8)] |= set ? 0x80U >> static_cast<unsigned>(x % 8) : 0U;
      }
      image.insert(image.end(), bits.begin(), bits.end());
    }
  }
  return image;
}

// Where the hot spot goes in an image `size` a side: the first pixel drawn from its own, on the
// nearest pixel of the picture where it lies outside (a cursor's hot spot is a pixel).
std::uint16_t place_hot_spot(int value, int size) {
  return static_cast<std::uint16_t>(hot_spot_pixel(std::clamp(value, 0, side - 1), size));
}

// The sizes to write, or the error: --size names one (16 or 32, as ever), --sizes a list.
text::Parsed<std::vector<int>> sizes_of(const WriteOptions& options) {
  if (options.size) {
    if (*options.size != side && *options.size != 2 * side) {
      return text::Failure{"a Windows cursor or icon is written 16 or 32 pixels a side, not " +
                           std::to_string(*options.size)};
    }
    return std::vector<int>{*options.size};
  }
  std::vector<int> sizes = sizes_or(options.sizes, windows_sizes);
  if (std::optional<int> wrong = wrong_image_size(sizes)) {
    return text::Failure{wrong_size_message(*wrong)};
  }
  return sizes;
}

void warn_of_hot_spot(const Shape& shape, std::uint16_t type, Writing& writing) {
  std::string where =
      "x " + std::to_string(shape.hot_spot.x) + ", y " + std::to_string(shape.hot_spot.y);
  bool outside = !inside({shape.hot_spot.x, shape.hot_spot.y});
  if (type == cursor_type && outside) {
    writing.warnings.push_back("the hot spot (" + where +
                               ") lies outside the picture, where a Windows cursor cannot hold "
                               "it: written on the nearest pixel");
  } else if (type == icon_type && !(shape.hot_spot == HotSpot{})) {
    writing.warnings.push_back("an icon has no hot spot: " + where + " is lost (.cur keeps it)");
  }
}

Writing write_windows(const Shape& shape, const WriteOptions& options, std::uint16_t type) {
  Writing writing;
  text::Parsed<std::vector<int>> chosen = sizes_of(options);
  if (!chosen.ok()) {
    writing.error = std::move(chosen.error);
    return writing;
  }
  const std::vector<int>& sizes = chosen.value;
  warn_of_hot_spot(shape, type, writing);
  std::vector<Bytes> images;
  images.reserve(sizes.size());
  for (int size : sizes) {
    images.push_back(one_bit_image(shape, size));
  }
  Bytes& out = writing.bytes;
  put_u16(out, 0);
  put_u16(out, type);
  put_u16(out, static_cast<unsigned>(sizes.size()));
  std::size_t offset = directory_size + entry_size * sizes.size();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    auto side_byte = static_cast<std::uint8_t>(sizes[i] % 256);  // 0 stands for 256
    out.insert(out.end(), {side_byte, side_byte, 2, 0});         // 2 colours
    put_u16(out, type == cursor_type ? place_hot_spot(shape.hot_spot.x, sizes[i]) : 1U);  // planes
    put_u16(out, type == cursor_type ? place_hot_spot(shape.hot_spot.y, sizes[i]) : 1U);  // bits
    put_u32(out, static_cast<std::uint32_t>(images[i].size()));
    put_u32(out, static_cast<std::uint32_t>(offset));
    offset += images[i].size();
  }
  for (const Bytes& image : images) {
    out.insert(out.end(), image.begin(), image.end());
  }
  return writing;
}

}  // namespace

Writing write_windows_cursor(const Shape& shape, const WriteOptions& options) {
  return write_windows(shape, options, cursor_type);
}

Writing write_windows_icon(const Shape& shape, const WriteOptions& options) {
  return write_windows(shape, options, icon_type);
}

}  // namespace cursor
