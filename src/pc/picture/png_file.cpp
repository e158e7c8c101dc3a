#include "pc/picture/png_file.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/picture/file_replace.h"

namespace pc::picture {
namespace {

constexpr std::size_t bytes_per_pixel = 3;

std::vector<std::uint8_t> rgb_bytes(const Picture& picture) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(picture.pixels.size() * bytes_per_pixel);
  for (const Rgb colour : picture.pixels) {
    bytes.push_back(static_cast<std::uint8_t>(colour >> 16U));
    bytes.push_back(static_cast<std::uint8_t>(colour >> 8U));
    bytes.push_back(static_cast<std::uint8_t>(colour));
  }
  return bytes;
}

png_image image_of(const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width_px);
  image.height = static_cast<png_uint_32>(picture.height_px);
  image.format = PNG_FORMAT_RGB;
  return image;
}

std::string failure(const png_image& image, const std::string& what) {
  const std::string reason = image.message[0] != '\0' ? image.message : "unknown error";
  return what + ": " + reason;
}

}  // namespace

std::string write_png(const Picture& picture, const std::filesystem::path& file) {
  if (picture.width_px <= 0 || picture.height_px <= 0) {
    return "cannot write an empty picture to '" + file.string() + "'";
  }
  // Made whole in memory first: libpng's own file writer deletes the file when it fails.
  png_image image = image_of(picture);
  const std::vector<std::uint8_t> bytes = rgb_bytes(picture);
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr) == 0) {
    return failure(image, "cannot write the picture '" + file.string() + "'");
  }
  std::vector<std::uint8_t> encoded(size);
  if (png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, nullptr) == 0) {
    return failure(image, "cannot write the picture '" + file.string() + "'");
  }
  encoded.resize(size);
  const std::string error = replace_file(file, encoded);
  return error.empty() ? error : "cannot write the picture '" + file.string() + "': " + error;
}

std::string write_png(const Picture& picture, std::FILE* stream) {
  if (picture.width_px <= 0 || picture.height_px <= 0) {
    return "cannot write an empty picture";
  }
  png_image image = image_of(picture);
  const std::vector<std::uint8_t> bytes = rgb_bytes(picture);
  if (png_image_write_to_stdio(&image, stream, 0, bytes.data(), 0, nullptr) == 0) {
    return failure(image, "cannot write the picture");
  }
  return {};
}

text::Parsed<Picture> read_png(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    return text::Failure{failure(image, "cannot read the picture '" + file.string() + "'")};
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    std::string error = failure(image, "cannot read the picture '" + file.string() + "'");
    png_image_free(&image);
    return text::Failure{std::move(error)};
  }
  Picture picture;
  picture.width_px = static_cast<int>(image.width);
  picture.height_px = static_cast<int>(image.height);
  picture.pixels.reserve(bytes.size() / bytes_per_pixel);
  for (std::size_t at = 0; at + 2 < bytes.size(); at += bytes_per_pixel) {
    picture.pixels.push_back(
        static_cast<Rgb>((bytes[at] << 16U) | (bytes[at + 1] << 8U) | bytes[at + 2]));
  }
  return picture;
}

}  // namespace pc::picture
