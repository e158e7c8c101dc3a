// Xcursor files, the pointers of X cursor themes: "Xcur", a header, a table of contents, and
// chunks; an image chunk holds its nominal size, width, height, hot spot, frame delay and the
// pixels as premultiplied ARGB, row by row, all numbers 32-bit little-endian. Written: images of
// nominal sizes 16, 24, 32, 48 and 64 (or those asked for), each drawn from the 16 x 16 shape by
// whole pixels. Read: the image of the nominal size closest to 16 (or to --size), its first
// frame.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "cursor/desktop_image.h"
#include "cursor/formats.h"
#include "cursor/image_sizes.h"
#include "cursor/little_endian.h"
#include "cursor/picture.h"
#include "text/parsed.h"

namespace cursor {
namespace {

constexpr std::uint32_t file_header_size = 16;
constexpr std::uint32_t file_version = 0x10000;
constexpr std::uint32_t toc_entry_size = 12;
constexpr std::uint32_t image_type = 0xFFFD0002;
constexpr std::uint32_t image_header_size = 36;
constexpr std::uint32_t image_version = 1;
constexpr std::uint32_t largest_image_side = 0x7FFF;

struct Image {
  std::uint32_t nominal = 0;
  std::size_t position = 0;
};

bool has_table_of_contents(const LittleEndian& file) {
  std::uint32_t toc_at = file.u32(4);
  std::uint32_t count = file.u32(12);
  return file.has(0, file_header_size) && toc_at >= file_header_size &&
         count <= file.bytes().size() / toc_entry_size &&
         file.has(toc_at, static_cast<std::size_t>(count) * toc_entry_size);
}

// The image chunks the table of contents names, in its order.
std::vector<Image> images_of(const LittleEndian& file) {
  std::vector<Image> images;
  std::uint32_t toc_at = file.u32(4);
  std::uint32_t count = file.u32(12);
  for (std::size_t i = 0; i < count && file.has(toc_at + i * toc_entry_size, toc_entry_size); ++i) {
    std::size_t at = toc_at + i * toc_entry_size;
    if (file.u32(at) == image_type) {
      images.push_back({file.u32(at + 4), file.u32(at + 8)});
    }
  }
  return images;
}

// The first image of the nominal size closest to the one wanted (the larger of two as close).
const Image* image_closest_to(const std::vector<Image>& images, int wanted) {
  const Image* best = nullptr;
  auto distance = [wanted](const Image& image) {
    return std::abs(static_cast<long long>(image.nominal) - wanted);
  };
  for (const Image& image : images) {
    if (best == nullptr || distance(image) < distance(*best) ||
        (distance(image) == distance(*best) && image.nominal > best->nominal)) {
      best = &image;
    }
  }
  return best;
}

struct ImageHeader {
  int width = 0;
  int height = 0;
  Point hot_spot;
  std::size_t pixels_at = 0;
};

text::Parsed<ImageHeader> read_image_header(const LittleEndian& file, const Image& image) {
  std::size_t at = image.position;
  if (!file.has(at, image_header_size) || file.u32(at) != image_header_size ||
      file.u32(at + 4) != image_type) {
    return text::Failure{"broken Xcursor: an image chunk runs past the file's end or is garbled"};
  }
  std::uint32_t width = file.u32(at + 16);
  std::uint32_t height = file.u32(at + 20);
  std::uint32_t x_hot = file.u32(at + 24);
  std::uint32_t y_hot = file.u32(at + 28);
  // As X's own reader: sides up to 7FFFh, the hot spot within the picture.
  if (width == 0 || height == 0 || width > largest_image_side || height > largest_image_side ||
      x_hot > width || y_hot > height) {
    return text::Failure{"broken Xcursor: an image of " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels with its hot spot at " +
                         std::to_string(x_hot) + "," + std::to_string(y_hot)};
  }
  return ImageHeader{static_cast<int>(width),
                     static_cast<int>(height),
                     {static_cast<int>(x_hot), static_cast<int>(y_hot)},
                     at + image_header_size};
}

Sample sample_of_argb(std::uint32_t argb) {
  int alpha = static_cast<int>(argb >> 24U);
  auto channel = [&](unsigned shift) {
    int premultiplied = static_cast<int>((argb >> shift) & 0xFFU);
    return alpha == 0 ? 0 : std::min(255, premultiplied * 255 / alpha);
  };
  return sample_of({channel(16), channel(8), channel(0), alpha}, false);
}

std::size_t image_chunk_size(int size) {
  return image_header_size + 4 * static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
}

void put_image(Bytes& out, const Shape& shape, int size, InvertedAs inverted,
               std::uint32_t delay_ms) {
  DesktopImage image = desktop_image(shape, size, inverted);
  auto side_of = static_cast<std::uint32_t>(size);
  for (std::uint32_t word : {image_header_size, image_type, side_of, image_version, side_of,
                             side_of, static_cast<std::uint32_t>(image.hot_spot.x),
                             static_cast<std::uint32_t>(image.hot_spot.y), delay_ms}) {
    put_u32(out, word);
  }
  for (std::uint32_t argb : image.argb) {
    put_u32(out, argb);
  }
}

std::string_view inverted_as_text(InvertedAs inverted) {
  switch (inverted) {
    case InvertedAs::black:
      return "as black";
    case InvertedAs::white:
      return "as white";
    case InvertedAs::outline:
      break;
  }
  return "black with a white rim (--inverted black|white|outline)";
}

}  // namespace

Reading read_xcursor(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  Reading reading;
  LittleEndian file(bytes);
  if (!has_table_of_contents(file)) {
    reading.error = "broken Xcursor: its table of contents runs past the file's end";
    return reading;
  }
  std::vector<Image> images = images_of(file);
  const Image* image = image_closest_to(images, options.size.value_or(side));
  if (image == nullptr) {
    reading.error = "an Xcursor file without an image";
    return reading;
  }
  text::Parsed<ImageHeader> read = read_image_header(file, *image);
  reading.error = read.error;
  const ImageHeader& header = read.value;
  PictureRule rule{.what = "Xcursor image", .reduces_32 = true};
  if (reading.ok()) {
    reading.error = size_refused(header.width, header.height, options, rule);
  }
  std::size_t count =
      static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  if (reading.ok() && !file.has(header.pixels_at, 4 * count)) {
    reading.error = "broken Xcursor: the pixels of an image run past the file's end";
  }
  if (!reading.ok()) {
    return reading;
  }
  SampledPicture picture(header.width, header.height);
  for (std::size_t i = 0; i < count; ++i) {
    picture.samples[i] = sample_of_argb(file.u32(header.pixels_at + 4 * i));
  }
  reading = shape_from_picture(picture, header.hot_spot, options, rule);
  if (options.size && image->nominal != static_cast<std::uint32_t>(*options.size)) {
    reading.warnings.push_back("no image of nominal size " + std::to_string(*options.size) +
                               ": took the one of " + std::to_string(image->nominal));
  }
  return reading;
}

Writing write_xcursor(const Shape& shape, const WriteOptions& options) {
  return write_xcursor_animation(std::span(&shape, 1), 0, options);
}

namespace {

// What the frames hold that an X cursor cannot: inverted pixels, hot spots outside.
void warn_of_what_is_lost(std::span<const Shape> frames, InvertedAs inverted, Writing& writing) {
  int count = 0;
  for (const Shape& frame : frames) {
    count += frame.count(Pixel::inverted);
  }
  if (count > 0) {
    writing.warnings.push_back(std::to_string(count) +
                               " inverted pixels have no colour in an X cursor: written " +
                               std::string(inverted_as_text(inverted)));
  }
  for (const Shape& frame : frames) {
    if (!(kept_by(Format::xcursor, frame).hot_spot == frame.hot_spot)) {
      writing.warnings.push_back("the hot spot (x " + std::to_string(frame.hot_spot.x) + ", y " +
                                 std::to_string(frame.hot_spot.y) +
                                 ") lies outside the picture, where an X cursor cannot hold it: "
                                 "written on the nearest pixel");
      return;
    }
  }
}

}  // namespace

Writing write_xcursor_animation(std::span<const Shape> frames, int delay_ms,
                                const WriteOptions& options) {
  Writing writing;
  std::vector<int> sizes = sizes_or(options.sizes, xcursor_sizes);
  if (std::optional<int> wrong = wrong_image_size(sizes)) {
    writing.error = wrong_size_message(*wrong);
    return writing;
  }
  // Each size holds every frame in turn: X takes the images of the size it wants, in order.
  std::vector<int> images;
  for (int size : sizes) {
    images.insert(images.end(), frames.size(), size);
  }
  Bytes& out = writing.bytes;
  std::size_t position = file_header_size + toc_entry_size * images.size();
  std::vector<std::size_t> positions;
  for (int size : images) {
    positions.push_back(position);
    position += image_chunk_size(size);
  }
  // Room for the whole file first: growing it piece by piece makes g++ 12 -O3 warn of an
  // overflow that cannot happen (-Wstringop-overflow).
  out.reserve(position);
  for (std::uint32_t word :
       {0x72756358U, file_header_size, file_version, static_cast<std::uint32_t>(images.size())}) {
    put_u32(out, word);  // the first is "Xcur"
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    put_u32(out, image_type);
    put_u32(out, static_cast<std::uint32_t>(images[i]));
    put_u32(out, static_cast<std::uint32_t>(positions[i]));
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    put_image(out, frames[i % frames.size()], images[i], options.inverted,
              static_cast<std::uint32_t>(delay_ms));
  }
  warn_of_what_is_lost(frames, options.inverted, writing);
  return writing;
}

}  // namespace cursor
