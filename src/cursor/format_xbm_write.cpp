// X bitmaps written as X programs write them: NAME.xbm the source (black where it is set), and
// NAME_mask.xbm where the pointer is drawn at all.
#include "cursor/formats.h"

namespace cursor {
namespace {

constexpr std::size_t bitmap_bytes = 2 * static_cast<std::size_t>(side);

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
