// X bitmaps as X programs write them: #define NAME_width, NAME_height, optionally NAME_x_hot
// and NAME_y_hot, then static [unsigned] char NAME_bits[] = { 0x.., ... }; each row in whole
// bytes, the leftmost pixel in the lowest bit.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "cursor/formats.h"
#include "cursor/picture.h"
#include "cursor/record.h"
#include "cursor/text_scan.h"
#include "text/parsed.h"

namespace cursor {
namespace {

constexpr PictureRule bitmap_rule{.what = "X bitmap"};

struct Defines {
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::optional<std::int64_t> x_hot;
  std::optional<std::int64_t> y_hot;
};

// A bitmap of any size up to what --fit takes: its set bits, row by row.
struct Bits {
  int width = 0;
  int height = 0;
  std::vector<bool> set;
  std::optional<Point> hot_spot;

  bool at(int x, int y) const { return set[pixel_index(x, y, width)]; }
};

// Reads the #define lines; an error names the first one that is garbled.
text::Parsed<Defines> read_defines(std::string_view text) {
  Defines defines;
  for (std::string_view line : lines_of(text)) {
    auto tokens = tokens_of(line);
    if (tokens.empty() || tokens[0] != "#define") {
      continue;
    }
    if (tokens.size() != 3) {
      return text::Failure{"garbled line " + quoted(line)};
    }
    auto value = number_of(tokens[2]);
    std::optional<std::int64_t>* slot = nullptr;
    if (tokens[1].ends_with("_width")) {
      slot = &defines.width;
    } else if (tokens[1].ends_with("_height")) {
      slot = &defines.height;
    } else if (tokens[1].ends_with("_x_hot")) {
      slot = &defines.x_hot;
    } else if (tokens[1].ends_with("_y_hot")) {
      slot = &defines.y_hot;
    } else {
      continue;
    }
    if (!value) {
      return text::Failure{"garbled value " + quoted(tokens[2]) + " in " + quoted(line)};
    }
    *slot = value;
  }
  return defines;
}

[[nodiscard]] std::string check_size(const Defines& defines, const ReadOptions& options,
                                     Bits& bits) {
  if (!defines.width || !defines.height) {
    return "not an X bitmap: no NAME_width and NAME_height";
  }
  auto clamp = [](std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, -1, 1 << 20));
  };
  bits.width = clamp(*defines.width);
  bits.height = clamp(*defines.height);
  if (std::string refused = size_refused(bits.width, bits.height, options, bitmap_rule);
      !refused.empty()) {
    // An X bitmap's size alone says that it is one: the messages of a single bitmap begin so.
    return refused.substr(bitmap_rule.what.size() + 4);
  }
  return {};
}

// The words of the array's type ("static", "unsigned", "char"): what stands before its name
// since the last statement, leaving out #define lines. The name itself may hold any word.
std::vector<std::string_view> type_words(std::string_view before_bits) {
  std::size_t end = before_bits.rfind(';');
  std::vector<std::string_view> words;
  for (std::string_view line :
       lines_of(before_bits.substr(end == std::string_view::npos ? 0 : end + 1))) {
    if (!tokens_of(line).empty() && tokens_of(line)[0].starts_with("#")) {
      continue;
    }
    for (std::string_view word : tokens_of(line)) {
      words.push_back(word);
    }
  }
  if (!words.empty()) {
    words.pop_back();  // the array's name, up to "_bits"
  }
  return words;
}

// The values of the NAME_bits array.
text::Parsed<std::vector<std::string_view>> bit_values(std::string_view text) {
  std::size_t name = text.find("_bits");
  if (name == std::string_view::npos) {
    return text::Failure{"no NAME_bits array"};
  }
  std::vector<std::string_view> type = type_words(text.substr(0, name));
  if (std::find(type.begin(), type.end(), "short") != type.end()) {
    return text::Failure{"the bits are 16-bit words (short); only bytes (char) are read"};
  }
  std::size_t open = text.find('{', name);
  std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
  if (close == std::string_view::npos) {
    return text::Failure{"the NAME_bits array has no { ... }"};
  }
  return tokens_of(text.substr(open + 1, close - open - 1));
}

// Each row in whole bytes, the leftmost pixel in the lowest bit.
[[nodiscard]] std::string read_bits(std::string_view text, Bits& bits) {
  text::Parsed<std::vector<std::string_view>> read = bit_values(text);
  if (!read.ok()) {
    return read.error;
  }
  const std::vector<std::string_view>& values = read.value;
  std::size_t row_bytes = (static_cast<std::size_t>(bits.width) + 7) / 8;
  std::size_t needed = row_bytes * static_cast<std::size_t>(bits.height);
  if (values.size() != needed) {
    return "the NAME_bits array holds " + std::to_string(values.size()) + " values; " +
           std::to_string(bits.width) + " x " + std::to_string(bits.height) + " needs " +
           std::to_string(needed);
  }
  bits.set.assign(static_cast<std::size_t>(bits.width) * static_cast<std::size_t>(bits.height),
                  false);
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto value = number_of(values[i]);
    if (!value || *value < 0 || *value > 0xFF) {
      return "garbled value " + quoted(values[i]) + " in the NAME_bits array";
    }
    for (int bit = 0; bit < 8; ++bit) {
      auto x = static_cast<int>(i % row_bytes) * 8 + bit;
      if (x < bits.width) {
        bits.set[pixel_index(x, static_cast<int>(i / row_bytes), bits.width)] =
            ((*value >> bit) & 1) != 0;
      }
    }
  }
  return {};
}

[[nodiscard]] std::string check_hot_spot(const Defines& defines, std::optional<Point>& hot_spot) {
  if (!defines.x_hot && !defines.y_hot) {
    return {};
  }
  std::int64_t x = defines.x_hot.value_or(0);
  std::int64_t y = defines.y_hot.value_or(0);
  if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) {
    return "hot spot " + std::to_string(x) + "," + std::to_string(y) + " beyond 16 bits";
  }
  hot_spot = Point{static_cast<int>(x), static_cast<int>(y)};
  return {};
}

text::Parsed<Bits> read_any_bits(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  std::string text = without_c_comments(as_text(bytes));
  text::Parsed<Defines> defines = read_defines(text);
  Bits bits;
  std::string error = defines.error;
  if (error.empty()) {
    error = check_size(defines.value, options, bits);
  }
  if (error.empty()) {
    error = read_bits(text, bits);
  }
  if (error.empty()) {
    error = check_hot_spot(defines.value, bits.hot_spot);
  }
  if (!error.empty()) {
    return text::Failure{error};
  }
  return bits;
}

// The cursor of a picture made of the bitmaps' pixels; a 16 x 16 one is taken as it is.
template <typename PixelAt>
Reading shape_of(const Bits& bits, const ReadOptions& options, PixelAt pixel_at,
                 std::optional<Point> hot_spot) {
  SampledPicture picture(bits.width, bits.height);
  for (int y = 0; y < bits.height; ++y) {
    for (int x = 0; x < bits.width; ++x) {
      Pixel pixel = pixel_at(x, y);
      picture.at(x, y) = {pixel, static_cast<std::uint8_t>(pixel == Pixel::white ? 255 : 0), true};
    }
  }
  return shape_from_picture(picture, hot_spot.value_or(Point{}), options, bitmap_rule);
}

}  // namespace

// An X bitmap defines NAME_width or declares NAME_bits[].
bool looks_like_xbm(std::span<const std::uint8_t> bytes) {
  std::string_view text = as_text(bytes);
  if (text.find("_bits[") != std::string_view::npos) {
    return true;
  }
  for (std::string_view line : lines_of(text)) {
    auto tokens = tokens_of(line);
    if (tokens.size() >= 2 && tokens[0] == "#define" && tokens[1].ends_with("_width")) {
      return true;
    }
  }
  return false;
}

text::Parsed<Bitmap> read_xbm(std::span<const std::uint8_t> bytes) {
  text::Parsed<Bits> read = read_any_bits(bytes, {});
  if (!read.ok()) {
    return text::Failure{std::move(read.error)};
  }
  const Bits& bits = read.value;
  Bitmap bitmap;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      bitmap.bits.put({x, y}, bits.at(x, y));
    }
  }
  if (bits.hot_spot) {
    bitmap.hot_spot = HotSpot{static_cast<std::int16_t>(bits.hot_spot->x),
                              static_cast<std::int16_t>(bits.hot_spot->y)};
  }
  return bitmap;
}

Reading read_xbm_cursor(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  Reading reading;
  text::Parsed<Bits> read = read_any_bits(bytes, options);
  if (!read.ok()) {
    reading.error = read.error;
    return reading;
  }
  const Bits& bits = read.value;
  // The set bits, reduced where the bitmap is larger, are the editor's grid.
  auto set = [&bits](int x, int y) { return bits.at(x, y) ? Pixel::white : Pixel::screen; };
  reading = shape_of(bits, options, set, bits.hot_spot);
  if (reading.ok()) {
    Grid grid = reading.shape.cursor_mask;
    reading.shape = editor_shape(grid, reading.shape.hot_spot);
  }
  return reading;
}

Reading read_xbm_pair(std::span<const std::uint8_t> source, std::span<const std::uint8_t> mask,
                      const ReadOptions& options) {
  Reading reading;
  text::Parsed<Bits> fore_read = read_any_bits(source, options);
  text::Parsed<Bits> shown_read{Bits{}};
  reading.error = fore_read.error;
  if (reading.ok()) {
    shown_read = read_any_bits(mask, options);
    reading.error = shown_read.ok() ? "" : "mask: " + shown_read.error;
  }
  const Bits& fore = fore_read.value;
  const Bits& shown = shown_read.value;
  if (reading.ok() && (fore.width != shown.width || fore.height != shown.height)) {
    reading.error = "mask: " + std::to_string(shown.width) + " x " + std::to_string(shown.height) +
                    " pixels, the bitmap " + std::to_string(fore.width) + " x " +
                    std::to_string(fore.height);
  }
  if (!reading.ok()) {
    return reading;
  }
  auto pixel = [&](int x, int y) {
    return !shown.at(x, y) ? Pixel::screen : fore.at(x, y) ? Pixel::black : Pixel::white;
  };
  return shape_of(fore, options, pixel, fore.hot_spot ? fore.hot_spot : shown.hot_spot);
}

}  // namespace cursor
