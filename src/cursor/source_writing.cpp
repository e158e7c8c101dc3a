#include "cursor/source_writing.h"

#include "cursor/record.h"
#include "cursor/text_scan.h"

namespace cursor {

std::string hex_word(std::uint16_t word, NumberSpelling spelling) {
  static constexpr const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (int shift = 12; shift >= 0; shift -= 4) {
    hex += digits[(word >> static_cast<unsigned>(shift)) & 0xFU];
  }
  switch (spelling) {
    case NumberSpelling::c:
      return "0x" + hex;
    case NumberSpelling::assembler:
      return "0" + hex + "h";
    case NumberSpelling::pascal:
      return "$" + hex;
    case NumberSpelling::basic:
      return "&H" + hex;
  }
  return hex;
}

std::vector<std::uint16_t> layout_words(const Shape& shape, SourceLayout layout) {
  auto words = record_words_of(shape);
  std::size_t first = layout == SourceLayout::record ? 0 : 2;
  return {words.begin() + static_cast<std::ptrdiff_t>(first), words.end()};
}

std::size_t screen_mask_start(SourceLayout layout) {
  return layout == SourceLayout::record ? 2 : 0;
}

std::vector<std::string> picture_lines(const Shape& shape) {
  std::string text = write_text(shape);
  std::vector<std::string> lines;
  for (std::string_view line : lines_of(text)) {
    if (!line.starts_with("hot spot:")) {
      lines.emplace_back(line);
    }
  }
  return lines;
}

std::string hot_spot_sentence(const Shape& shape) {
  return "Hot spot: " + hot_spot_text(shape.hot_spot) + ".";
}

}  // namespace cursor
