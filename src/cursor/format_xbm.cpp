// X bitmaps as X programs write them: #define NAME_width, NAME_height, optionally NAME_x_hot
// and NAME_y_hot, then static [unsigned] char NAME_bits[] = { 0x.., ... }; each row in whole
// bytes, the leftmost pixel in the lowest bit.
#include <algorithm>
#include <cstdint>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

constexpr std::size_t bitmap_bytes = 2 * static_cast<std::size_t>(side);

struct Defines {
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::optional<std::int64_t> x_hot;
  std::optional<std::int64_t> y_hot;
};

// Reads the #define lines; an error names the first one that is garbled.
std::string read_defines(std::string_view text, Defines& defines) {
  for (std::string_view line : lines_of(text)) {
    auto tokens = tokens_of(line);
    if (tokens.empty() || tokens[0] != "#define") {
      continue;
    }
    if (tokens.size() != 3) {
      return "garbled line " + quoted(line);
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
      return "garbled value " + quoted(tokens[2]) + " in " + quoted(line);
    }
    *slot = value;
  }
  return {};
}

std::string check_size(const Defines& defines) {
  if (!defines.width || !defines.height) {
    return "not an X bitmap: no NAME_width and NAME_height";
  }
  if (*defines.width != side || *defines.height != side) {
    return std::to_string(*defines.width) + " x " + std::to_string(*defines.height) +
           " pixels; a cursor is 16 x 16";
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

// The bytes of the NAME_bits array.
std::string read_bits(std::string_view text, Grid& bits) {
  std::size_t name = text.find("_bits");
  if (name == std::string_view::npos) {
    return "no NAME_bits array";
  }
  std::vector<std::string_view> type = type_words(text.substr(0, name));
  if (std::find(type.begin(), type.end(), "short") != type.end()) {
    return "the bits are 16-bit words (short); only bytes (char) are read";
  }
  std::size_t open = text.find('{', name);
  std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
  if (close == std::string_view::npos) {
    return "the NAME_bits array has no { ... }";
  }
  auto values = tokens_of(text.substr(open + 1, close - open - 1));
  if (values.size() != bitmap_bytes) {
    return "the NAME_bits array holds " + std::to_string(values.size()) +
           " values; 16 x 16 needs 32";
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto value = number_of(values[i]);
    if (!value || *value < 0 || *value > 0xFF) {
      return "garbled value " + quoted(values[i]) + " in the NAME_bits array";
    }
    for (int bit = 0; bit < 8; ++bit) {
      int x = static_cast<int>(i % 2) * 8 + bit;
      bits.put({x, static_cast<int>(i / 2)}, ((*value >> bit) & 1) != 0);
    }
  }
  return {};
}

std::string check_hot_spot(const Defines& defines, std::optional<HotSpot>& hot_spot) {
  if (!defines.x_hot && !defines.y_hot) {
    return {};
  }
  std::int64_t x = defines.x_hot.value_or(0);
  std::int64_t y = defines.y_hot.value_or(0);
  if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) {
    return "hot spot " + std::to_string(x) + "," + std::to_string(y) + " beyond 16 bits";
  }
  hot_spot = HotSpot{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  return {};
}

std::string bits_text(const Grid& bits) {
  static constexpr const char* digits = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bitmap_bytes; ++i) {
    unsigned byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
      int x = static_cast<int>(i % 2) * 8 + bit;
      byte |= bits.at({x, static_cast<int>(i / 2)}) ? 1U << static_cast<unsigned>(bit) : 0U;
    }
    text += i % 12 == 0 ? "\n   " : " ";
    text += "0x";
    text += digits[byte >> 4U];
    text += digits[byte & 0xFU];
    text += i + 1 < bitmap_bytes ? "," : "};\n";
  }
  return text;
}

Bytes xbm_text(std::string_view name, const Grid& bits, const std::optional<HotSpot>& hot) {
  std::string id(name);
  std::string text = "#define " + id + "_width 16\n#define " + id + "_height 16\n";
  if (hot) {
    text += "#define " + id + "_x_hot " + std::to_string(hot->x) + "\n";
    text += "#define " + id + "_y_hot " + std::to_string(hot->y) + "\n";
  }
  text += "static unsigned char " + id + "_bits[] = {" + bits_text(bits);
  return {text.begin(), text.end()};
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

BitmapReading read_xbm(std::span<const std::uint8_t> bytes) {
  BitmapReading reading;
  std::string text = without_c_comments(as_text(bytes));
  Defines defines;
  reading.error = read_defines(text, defines);
  if (reading.error.empty()) {
    reading.error = check_size(defines);
  }
  if (reading.error.empty()) {
    reading.error = read_bits(text, reading.bitmap.bits);
  }
  if (reading.error.empty()) {
    reading.error = check_hot_spot(defines, reading.bitmap.hot_spot);
  }
  return reading;
}

Reading read_xbm_cursor(std::span<const std::uint8_t> bytes, const ReadOptions& /*options*/) {
  Reading reading;
  BitmapReading bitmap = read_xbm(bytes);
  if (!bitmap.ok()) {
    reading.error = bitmap.error;
    return reading;
  }
  Grid pixels = bitmap.bitmap.bits;
  reading.shape = editor_shape(pixels, bitmap.bitmap.hot_spot.value_or(HotSpot{}));
  return reading;
}

Reading read_xbm_pair(std::span<const std::uint8_t> source, std::span<const std::uint8_t> mask,
                      const ReadOptions& /*options*/) {
  Reading reading;
  BitmapReading fore = read_xbm(source);
  BitmapReading shown = read_xbm(mask);
  if (!fore.ok() || !shown.ok()) {
    reading.error = !fore.ok() ? fore.error : "mask: " + shown.error;
    return reading;
  }
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (shown.bitmap.bits.at({x, y})) {
        reading.shape.put({x, y}, fore.bitmap.bits.at({x, y}) ? Pixel::black : Pixel::white);
      }
    }
  }
  reading.shape.hot_spot = fore.bitmap.hot_spot.value_or(shown.bitmap.hot_spot.value_or(HotSpot{}));
  return reading;
}

Writing write_xbm_pair(const Shape& shape, std::string_view name) {
  Writing writing;
  Grid source;
  Grid mask;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      Pixel pixel = shape.at({x, y});
      source.put({x, y}, pixel == Pixel::black || pixel == Pixel::inverted);
      mask.put({x, y}, pixel != Pixel::screen);
    }
  }
  if (int count = shape.count(Pixel::inverted); count > 0) {
    writing.warnings.push_back(std::to_string(count) +
                               " inverted pixels cannot be drawn by an X cursor: written as black");
  }
  writing.bytes = xbm_text(name, source, shape.hot_spot);
  writing.mask_bytes = xbm_text(std::string(name) + "_mask", mask, std::nullopt);
  return writing;
}

}  // namespace cursor
