// Windows cursors (.cur) and icons (.ico): a directory of images, each a bitmap or a PNG. A
// cursor's directory entry holds its hot spot. Read: the image closest to 16 x 16 (or the one
// --index names). Written: one 1-bit image, 32 x 32 with each pixel doubled or 16 x 16, whose
// AND mask and colour bitmap keep all four pixels: transparent (AND 1, black), black (AND 0,
// black), white (AND 0, white) and inverted (AND 1, white).
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "cursor/formats.h"
#include "cursor/little_endian.h"
#include "cursor/picture.h"
#include "cursor/record.h"
#include "cursor/windows_bitmap.h"

namespace cursor {
namespace {

constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;
constexpr std::uint16_t icon_type = 1;
constexpr std::uint16_t cursor_type = 2;
constexpr std::string_view png_signature{"\x89PNG\r\n\x1A\n", 8};

struct Entry {
  int width = 0;  // as the directory says, 256 for 0
  int height = 0;
  Point hot_spot;  // cursors only
  std::size_t offset = 0;
  std::size_t size = 0;
};

std::vector<Entry> entries_of(const LittleEndian& file) {
  std::vector<Entry> entries;
  std::uint16_t count = file.u16(4);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = directory_size + i * entry_size;
    Entry entry;
    entry.width = file.u8(at) == 0 ? 256 : file.u8(at);
    entry.height = file.u8(at + 1) == 0 ? 256 : file.u8(at + 1);
    if (file.u16(2) == cursor_type) {
      entry.hot_spot = {file.u16(at + 4), file.u16(at + 6)};
    }
    entry.size = file.u32(at + 8);
    entry.offset = file.u32(at + 12);
    entries.push_back(entry);
  }
  return entries;
}

// The image that does not lie within the file, if one does not: from 1.
std::optional<std::size_t> image_outside(const LittleEndian& file) {
  std::vector<Entry> entries = entries_of(file);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].size == 0 || !file.has(entries[i].offset, entries[i].size)) {
      return i + 1;
    }
  }
  return std::nullopt;
}

// A directory of this type that fits in the file. The magic bytes may begin a cursor record as
// well (hot spot x 0, y 1 or 2): a file of the record's size is taken for a Windows cursor or
// icon only when every image lies within it.
bool has_directory(std::span<const std::uint8_t> bytes, std::uint16_t type) {
  LittleEndian file(bytes);
  std::uint16_t count = file.u16(4);
  if (file.u16(0) != 0 || file.u16(2) != type || !file.has(directory_size, entry_size * count)) {
    return false;
  }
  return bytes.size() != record_size || (count > 0 && !image_outside(file));
}

// The image closest to 16 x 16, the larger of two as close; the first of equals.
std::size_t closest_to_cursor_size(const std::vector<Entry>& entries) {
  std::size_t best = 0;
  auto distance = [](const Entry& entry) {
    return std::abs(std::max(entry.width, entry.height) - side);
  };
  for (std::size_t i = 1; i < entries.size(); ++i) {
    int here = distance(entries[i]);
    int so_far = distance(entries[best]);
    if (here < so_far || (here == so_far && entries[i].width > entries[best].width)) {
      best = i;
    }
  }
  return best;
}

// What a file of each type is called in messages.
struct Kind {
  std::string_view name;
  std::string_view image;
};
constexpr Kind cursor_kind{"Windows cursor", "Windows cursor image"};
constexpr Kind icon_kind{"Windows icon", "Windows icon image"};

Reading read_windows(std::span<const std::uint8_t> bytes, const ReadOptions& options,
                     const Kind& kind) {
  Reading reading;
  LittleEndian file(bytes);
  std::vector<Entry> entries = entries_of(file);
  if (entries.empty()) {
    reading.error = "a " + std::string(kind.name) + " without an image";
    return reading;
  }
  if (std::optional<std::size_t> outside = image_outside(file)) {
    reading.error = "broken " + std::string(kind.name) + ": image " + std::to_string(*outside) +
                    " runs past the file's end";
    return reading;
  }
  std::size_t chosen = closest_to_cursor_size(entries);
  if (options.index) {
    if (*options.index < 1 || static_cast<std::size_t>(*options.index) > entries.size()) {
      reading.error = "--index " + std::to_string(*options.index) + ": the file holds " +
                      std::to_string(entries.size()) + " images";
      return reading;
    }
    chosen = static_cast<std::size_t>(*options.index - 1);
  }
  const Entry& entry = entries[chosen];
  PictureRule rule{.what = kind.image, .reduces_32 = true};
  std::span<const std::uint8_t> image = bytes.subspan(entry.offset, entry.size);
  Picture picture;
  std::vector<std::string> warnings;
  bool is_png =
      image.size() >= png_signature.size() &&
      std::equal(png_signature.begin(), png_signature.end(), image.begin(),
                 [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
  reading.error = is_png ? picture_of_png(image, options, rule, picture, warnings)
                         : picture_of_windows_bitmap(image, options, rule, picture, warnings);
  if (!reading.ok()) {
    return reading;
  }
  reading = shape_from_picture(picture, entry.hot_spot, options, rule);
  reading.warnings.insert(reading.warnings.begin(), warnings.begin(), warnings.end());
  return reading;
}

// The 1-bit image: header, palette (black, white), colour bitmap, AND mask, rows bottom up.
Bytes one_bit_image(const Shape& shape, int size) {
  int scale = size / side;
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
        Pixel pixel = shape.at({x / scale, y / scale});
        bool set = mask ? pixel == Pixel::screen || pixel == Pixel::inverted
                        : pixel == Pixel::white || pixel == Pixel::inverted;
        bits[static_cast<std::size_t>(x / 8)] |= set ? 0x80U >> static_cast<unsigned>(x % 8) : 0U;
      }
      image.insert(image.end(), bits.begin(), bits.end());
    }
  }
  return image;
}

// Where the hot spot goes in an image `scale` times larger: the first pixel of its block, moved
// to the nearest pixel of the picture where it lies outside (a cursor's hot spot is a pixel).
std::uint16_t place_hot_spot(int value, int scale, bool& moved) {
  int inside = std::clamp(value, 0, side - 1);
  moved = moved || inside != value;
  return static_cast<std::uint16_t>(inside * scale);
}

Writing write_windows(const Shape& shape, const WriteOptions& options, std::uint16_t type) {
  Writing writing;
  int size = options.size.value_or(32);
  if (size != side && size != 2 * side) {
    writing.error =
        "a Windows cursor or icon is written 16 or 32 pixels a side, not " + std::to_string(size);
    return writing;
  }
  bool moved = false;
  std::uint16_t hot_x = place_hot_spot(shape.hot_spot.x, size / side, moved);
  std::uint16_t hot_y = place_hot_spot(shape.hot_spot.y, size / side, moved);
  std::string where =
      "x " + std::to_string(shape.hot_spot.x) + ", y " + std::to_string(shape.hot_spot.y);
  if (type == cursor_type && moved) {
    writing.warnings.push_back("the hot spot (" + where +
                               ") lies outside the picture, where a Windows cursor cannot hold "
                               "it: written on the nearest pixel");
  } else if (type == icon_type && !(shape.hot_spot == HotSpot{})) {
    writing.warnings.push_back("an icon has no hot spot: " + where + " is lost (.cur keeps it)");
  }
  Bytes image = one_bit_image(shape, size);
  Bytes& out = writing.bytes;
  put_u16(out, 0);
  put_u16(out, type);
  put_u16(out, 1);
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(2);  // colours
  out.push_back(0);
  put_u16(out, type == cursor_type ? hot_x : 1U);  // an icon's planes
  put_u16(out, type == cursor_type ? hot_y : 1U);  // an icon's bits a pixel
  put_u32(out, static_cast<std::uint32_t>(image.size()));
  put_u32(out, static_cast<std::uint32_t>(directory_size + entry_size));
  out.insert(out.end(), image.begin(), image.end());
  return writing;
}

}  // namespace

bool looks_like_windows_cursor(std::span<const std::uint8_t> bytes) {
  return has_directory(bytes, cursor_type);
}

bool looks_like_windows_icon(std::span<const std::uint8_t> bytes) {
  return has_directory(bytes, icon_type);
}

Reading read_windows_cursor(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  if (!looks_like_windows_cursor(bytes)) {
    Reading reading;
    reading.error = "not a Windows cursor: its directory is broken";
    return reading;
  }
  return read_windows(bytes, options, cursor_kind);
}

Reading read_windows_icon(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  if (!looks_like_windows_icon(bytes)) {
    Reading reading;
    reading.error = "not a Windows icon: its directory is broken";
    return reading;
  }
  return read_windows(bytes, options, icon_kind);
}

Writing write_windows_cursor(const Shape& shape, const WriteOptions& options) {
  return write_windows(shape, options, cursor_type);
}

Writing write_windows_icon(const Shape& shape, const WriteOptions& options) {
  return write_windows(shape, options, icon_type);
}

}  // namespace cursor
