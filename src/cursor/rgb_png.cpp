#include "cursor/rgb_png.h"

#include <png.h>

namespace cursor {

EncodedPng encode_rgb_png(int width, int height, std::span<const std::uint8_t> rgb) {
  EncodedPng encoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (rgb.size() != static_cast<std::size_t>(PNG_IMAGE_SIZE(image))) {
    encoded.error = "a picture of the wrong size";
    return encoded;
  }
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) {
    encoded.error = image.message;
    return encoded;
  }
  encoded.bytes.resize(size);
  if (png_image_write_to_memory(&image, encoded.bytes.data(), &size, 0, rgb.data(), 0, nullptr) ==
      0) {
    encoded.error = image.message;
    encoded.bytes.clear();
    return encoded;
  }
  encoded.bytes.resize(size);
  return encoded;
}

}  // namespace cursor
