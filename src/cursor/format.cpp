// Which format a file is in, and the one reader or writer for it, all from the format table.
#include <algorithm>
#include <array>
#include <cctype>

#include "cursor/desktop_image.h"
#include "cursor/formats.h"
#include "cursor/record.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

std::string lower_case(std::string_view text) {
  std::string lower;
  for (char c : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

bool starts_with_magic(std::span<const std::uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin(),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

bool detected_as(const FormatInfo& info, std::span<const std::uint8_t> bytes) {
  switch (info.detection) {
    case Detection::by_magic:
      return starts_with_magic(bytes, info.magic) && (info.claims == nullptr || info.claims(bytes));
    case Detection::by_text:
      return looks_like_text(bytes) && info.claims(bytes);
    case Detection::by_size:
      return info.claims(bytes);
  }
  return false;
}

}  // namespace

const FormatInfo& format_info(Format format) {
  for (const FormatInfo& info : formats()) {
    if (info.format == format) {
      return info;
    }
  }
  return formats().front();
}

Shape kept_by(Format format, const Shape& shape) {
  const FormatInfo& info = format_info(format);
  Shape kept = info.outlines_inverted ? without_inversion(shape, InvertedAs::outline) : shape;
  for (int y = 0; y < side && !info.keeps_inverted; ++y) {
    for (int x = 0; x < side; ++x) {
      if (kept.at({x, y}) == Pixel::inverted) {
        kept.put({x, y}, Pixel::black);
      }
    }
  }
  if (info.keeps_hot_spot == HotSpotKept::inside) {
    kept.hot_spot = {std::clamp<std::int16_t>(shape.hot_spot.x, 0, side - 1),
                     std::clamp<std::int16_t>(shape.hot_spot.y, 0, side - 1)};
  } else if (info.keeps_hot_spot == HotSpotKept::none) {
    kept.hot_spot = {};
  }
  return kept;
}

std::optional<Format> detect_format(std::span<const std::uint8_t> bytes) {
  for (Detection detection : {Detection::by_magic, Detection::by_text, Detection::by_size}) {
    for (const FormatInfo& info : formats()) {
      if (info.detection == detection && detected_as(info, bytes)) {
        return info.format;
      }
    }
  }
  return std::nullopt;
}

std::optional<Format> format_of_extension(std::string_view extension) {
  std::string lower = lower_case(extension);
  for (const FormatInfo& info : formats()) {
    if (std::find(info.extensions.begin(), info.extensions.end(), lower) != info.extensions.end()) {
      return info.format;
    }
  }
  return std::nullopt;
}

std::optional<Format> format_named(std::string_view name) {
  std::string lower = lower_case(name);
  for (const FormatInfo& info : formats()) {
    if (lower_case(info.name) == lower) {
      return info.format;
    }
  }
  return format_of_extension(name);
}

std::string_view format_title(Format format) {
  return format_info(format).title;
}

std::string format_names_text() {
  std::vector<std::string> names;
  for (const FormatInfo& info : formats()) {
    names.emplace_back(info.name);
    for (std::string_view extension : info.extensions) {
      if (lower_case(info.name) != extension) {
        names.emplace_back(extension);
      }
    }
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += i == 0 ? "" : i + 1 < names.size() ? ", " : " or ";
    text += names[i];
  }
  return text;
}

Reading read_cursor(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  std::optional<Format> format = detect_format(bytes);
  if (!format) {
    Reading reading;
    reading.error = "not a cursor file";
    if (bytes.empty()) {
      reading.error += ": it is empty";
    } else if (std::optional<std::string> kind = other_kind_of_file(bytes)) {
      reading.error += ": " + *kind;
    } else if (!looks_like_utf8_text(bytes)) {
      reading.error += ": " + std::to_string(bytes.size()) + " bytes, where a cursor record has " +
                       std::to_string(record_size);
    }
    return reading;
  }
  return format_info(*format).read(bytes, options);
}

Writing write_cursor(Format format, const Shape& shape, const WriteOptions& options) {
  return format_info(format).write(shape, options);
}

}  // namespace cursor
