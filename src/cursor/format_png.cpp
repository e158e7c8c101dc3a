// PNG through libpng's simplified interface: each pixel transparent, black, white or magenta
// (inverted). Other colours are taken as the nearest of these, with a warning.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "cursor/formats.h"
#include "cursor/picture.h"
#include "cursor/png_chunks.h"
#include "cursor/png_picture_data.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

constexpr int largest_scale = 64;
// The hot spot rides in a text chunk as "X,Y", counted from 0 in the cursor's pixels, whatever
// the picture's scale.
constexpr std::string_view hot_spot_keyword = "Hot spot";

constexpr PictureRule png_rule{.what = "PNG", .magenta_inverts = true};

// The hot spot of the text chunk; an error when it is there but garbled.
[[nodiscard]] std::string read_hot_spot(std::span<const std::uint8_t> bytes, Reading& reading) {
  PngText found = png_text(bytes, hot_spot_keyword);
  reading.warnings.insert(reading.warnings.end(), found.warnings.begin(), found.warnings.end());
  const std::optional<std::string>& text = found.text;
  if (!text) {
    return {};
  }
  auto parts = tokens_of(*text);
  std::optional<std::int64_t> x = parts.size() == 2 ? number_of(parts[0]) : std::nullopt;
  std::optional<std::int64_t> y = parts.size() == 2 ? number_of(parts[1]) : std::nullopt;
  if (!x || !y || *x < INT16_MIN || *x > INT16_MAX || *y < INT16_MIN || *y > INT16_MAX) {
    return "garbled hot spot " + quoted(*text) + " in the PNG";
  }
  reading.shape.hot_spot = {static_cast<std::int16_t>(*x), static_cast<std::int16_t>(*y)};
  return {};
}

Rgba rgba_of(Pixel pixel) {
  switch (pixel) {
    case Pixel::black:
      return {0, 0, 0, 255};
    case Pixel::white:
      return {255, 255, 255, 255};
    case Pixel::inverted:
      return {static_cast<int>(inverted_colour_rgb >> 16U),
              static_cast<int>((inverted_colour_rgb >> 8U) & 0xFFU),
              static_cast<int>(inverted_colour_rgb & 0xFFU), 255};
    case Pixel::screen:
      break;
  }
  return {0, 0, 0, 0};
}

// The file's pixels as RGBA, read once: a palette PNG is read as its palette and its indices,
// so that an index past the palette (black, as PNG readers show it) can be counted.
struct Pixels {
  std::vector<std::uint8_t> rgba;
  std::size_t past_palette = 0;
  std::string error;
};

Pixels pixels_of(png_image& image) {
  Pixels pixels;
  bool palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  image.format = PNG_FORMAT_RGBA | (palette ? PNG_FORMAT_FLAG_COLORMAP : 0U);
  std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
  std::vector<std::uint8_t> colour_map(palette ? PNG_IMAGE_COLORMAP_SIZE(image) : 0);
  if (png_image_finish_read(&image, nullptr, read.data(), 0,
                            palette ? colour_map.data() : nullptr) == 0) {
    pixels.error = std::string("broken PNG: ") + image.message;
    return pixels;
  }
  if (!palette) {
    pixels.rgba = std::move(read);
    return pixels;
  }
  pixels.rgba.reserve(4 * read.size());
  for (std::uint8_t index : read) {
    bool past = index >= image.colormap_entries;
    pixels.past_palette += past ? 1 : 0;
    for (std::size_t channel = 0; channel < 4; ++channel) {
      pixels.rgba.push_back(past ? (channel == 3 ? 255 : 0)
                                 : colour_map[(std::size_t{4} * index) + channel]);
    }
  }
  return pixels;
}

}  // namespace

PictureReading picture_of_png(std::span<const std::uint8_t> png, const ReadOptions& options,
                              const PictureRule& rule) {
  PictureReading reading;
  PngForPicture needed = png_for_picture(png, largest_side);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, needed.png.data(), needed.png.size()) == 0) {
    reading.error = std::string("broken PNG: ") + image.message;
    return reading;
  }
  reading.error =
      size_refused(static_cast<int>(std::min<png_uint_32>(image.width, 1U << 30U)),
                   static_cast<int>(std::min<png_uint_32>(image.height, 1U << 30U)), options, rule);
  if (!reading.ok()) {
    png_image_free(&image);
    return reading;
  }
  if (!needed.error.empty()) {
    png_image_free(&image);
    reading.error = "broken PNG: " + needed.error;
    return reading;
  }
  Pixels pixels = pixels_of(image);
  if (!pixels.error.empty()) {
    reading.error = pixels.error;
    return reading;
  }
  SampledPicture& picture = reading.picture;
  picture = SampledPicture(static_cast<int>(image.width), static_cast<int>(image.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::size_t at = 4 * pixel_index(x, y, picture.width);
      const std::vector<std::uint8_t>& rgba = pixels.rgba;
      picture.at(x, y) =
          sample_of({rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]}, rule.magenta_inverts);
    }
  }
  if (pixels.past_palette > 0) {
    reading.warnings.push_back(std::to_string(pixels.past_palette) +
                               " pixels with a palette index past the palette's " +
                               std::to_string(image.colormap_entries) + " colours, read as black");
  }
  return reading;
}

Reading read_png(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  PictureReading picture = picture_of_png(bytes, options, png_rule);
  if (!picture.ok()) {
    Reading reading;
    reading.error = std::move(picture.error);
    return reading;
  }
  Reading reading = shape_from_picture(picture.picture, {0, 0}, options, png_rule);
  if (reading.ok()) {
    reading.error = read_hot_spot(bytes, reading);
  }
  reading.warnings.insert(reading.warnings.end(), picture.warnings.begin(), picture.warnings.end());
  return reading;
}

Writing write_png(const Shape& shape, int scale) {
  Writing writing;
  if (scale < 1 || scale > largest_scale) {
    writing.error = "scale " + std::to_string(scale) + " out of range 1 to 64";
    return writing;
  }
  int width = side * scale;
  std::vector<std::uint8_t> pixels(4 * static_cast<std::size_t>(width * width));
  for (int y = 0; y < width; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgba rgba = rgba_of(shape.at({x / scale, y / scale}));
      std::size_t at = 4 * pixel_index(x, y, width);
      pixels[at] = static_cast<std::uint8_t>(rgba.red);
      pixels[at + 1] = static_cast<std::uint8_t>(rgba.green);
      pixels[at + 2] = static_cast<std::uint8_t>(rgba.blue);
      pixels[at + 3] = static_cast<std::uint8_t>(rgba.alpha);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(width);
  image.format = PNG_FORMAT_RGBA;
  // One pass into room for the largest PNG these pixels can give.
  writing.bytes.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = writing.bytes.size();
  if (png_image_write_to_memory(&image, writing.bytes.data(), &size, 0, pixels.data(), 0,
                                nullptr) == 0) {
    writing.error = std::string("cannot make the PNG: ") + image.message;
    writing.bytes.clear();
    return writing;
  }
  writing.bytes.resize(size);
  writing.bytes =
      with_png_text(writing.bytes, hot_spot_keyword,
                    std::to_string(shape.hot_spot.x) + "," + std::to_string(shape.hot_spot.y));
  return writing;
}

}  // namespace cursor
