#include "cursor/rgb_png.h"

#include <png.h>

namespace cursor {

text::Parsed<Bytes> encode_rgb_png(int width, int height, std::span<const std::uint8_t> rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (rgb.size() != static_cast<std::size_t>(PNG_IMAGE_SIZE(image))) {
    return text::Failure{"a picture of the wrong size"};
  }
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) {
    return text::Failure{image.message};
  }
  Bytes bytes(size);
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
    return text::Failure{image.message};
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace cursor
