// Windows cursors (.cur) and icons (.ico): a directory of images, each a bitmap or a PNG. A
// cursor's directory entry holds its hot spot. Read: the image closest to 16 x 16 (or the one
// --index names). Written in format_windows_write.cpp.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "cursor/formats.h"
#include "cursor/little_endian.h"
#include "cursor/picture.h"
#include "cursor/record.h"
#include "cursor/windows_bitmap.h"
#include "cursor/windows_layout.h"

namespace cursor {
namespace {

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
  bool is_png =
      image.size() >= png_signature.size() &&
      std::equal(png_signature.begin(), png_signature.end(), image.begin(),
                 [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
  PictureReading picture = is_png ? picture_of_png(image, options, rule)
                                  : picture_of_windows_bitmap(image, options, rule);
  if (!picture.ok()) {
    reading.error = std::move(picture.error);
    return reading;
  }
  reading = shape_from_picture(picture.picture, entry.hot_spot, options, rule);
  reading.warnings.insert(reading.warnings.begin(), picture.warnings.begin(),
                          picture.warnings.end());
  return reading;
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

}  // namespace cursor
