#include "pc/picture/font.h"

#include <cstddef>

namespace pc::picture {
namespace {

constexpr std::uint8_t first_block_code = 176;
constexpr std::uint8_t last_block_code = 223;
constexpr std::uint8_t first_line_drawing_code = 192;

bool keeps_all_ink(const Lines16& glyph, std::size_t first_line) {
  for (std::size_t line = 0; line < glyph.size(); ++line) {
    const bool inside = line >= first_line && line < first_line + 14;
    if (!inside && glyph[line] != 0) {
      return false;
    }
  }
  return true;
}

std::uint16_t wide(std::uint8_t line) {
  return static_cast<std::uint16_t>(line << 8U);
}

Font font_of_16_lines() {
  Font font{8, 16, {}};
  for (std::size_t code = 0; code < 256; ++code) {
    for (std::size_t line = 0; line < 16; ++line) {
      font.lines[code][line] = wide(unifont_cp437_lines[code][line]);
    }
  }
  return font;
}

Font font_of_14_lines(int width_px) {
  Font font{width_px, 14, {}};
  for (std::size_t code = 0; code < 256; ++code) {
    const auto lines = lines_of_14(static_cast<std::uint8_t>(code), unifont_cp437_lines[code]);
    for (std::size_t line = 0; line < lines.size(); ++line) {
      font.lines[code][line] = width_px == 9
                                   ? nine_wide(static_cast<std::uint8_t>(code), lines[line])
                                   : wide(lines[line]);
    }
  }
  return font;
}

Font font_of_8_lines() {
  Font font{8, 8, {}};
  for (std::size_t code = 0; code < 256; ++code) {
    const auto lines = lines_of_8(unifont_cp437_lines[code]);
    for (std::size_t line = 0; line < lines.size(); ++line) {
      font.lines[code][line] = wide(lines[line]);
    }
  }
  return font;
}

}  // namespace

std::array<std::uint8_t, 14> lines_of_14(std::uint8_t code, const Lines16& glyph) {
  std::size_t first_line = 1;
  const bool box_or_block = code >= first_block_code && code <= last_block_code;
  if (!box_or_block && !keeps_all_ink(glyph, 1)) {
    if (keeps_all_ink(glyph, 2)) {
      first_line = 2;
    } else if (keeps_all_ink(glyph, 0)) {
      first_line = 0;
    }
  }
  std::array<std::uint8_t, 14> lines{};
  for (std::size_t line = 0; line < lines.size(); ++line) {
    lines[line] = glyph[first_line + line];
  }
  return lines;
}

std::array<std::uint8_t, 8> lines_of_8(const Lines16& glyph) {
  std::array<std::uint8_t, 8> lines{};
  for (std::size_t line = 0; line < lines.size(); ++line) {
    lines[line] = static_cast<std::uint8_t>(glyph[2 * line] | glyph[2 * line + 1]);
  }
  return lines;
}

std::uint16_t nine_wide(std::uint8_t code, std::uint8_t line) {
  std::uint16_t bits = wide(line);
  const bool line_drawing = code >= first_line_drawing_code && code <= last_block_code;
  if (line_drawing && (line & 1U) != 0) {
    bits |= 1U << 7U;  // the ninth column copies the eighth
  }
  return bits;
}

const Font& font_of_cell(int width_px, int height_px) {
  static const Font eight_by_sixteen = font_of_16_lines();
  static const Font eight_by_fourteen = font_of_14_lines(8);
  static const Font nine_by_fourteen = font_of_14_lines(9);
  static const Font eight_by_eight = font_of_8_lines();
  if (height_px == 8) {
    return eight_by_eight;
  }
  if (height_px == 14) {
    return width_px == 9 ? nine_by_fourteen : eight_by_fourteen;
  }
  return eight_by_sixteen;
}

CellSize text_cell_of(Adapter adapter) {
  switch (adapter) {
    case Adapter::cga:
      return {8, 8};
    case Adapter::ega:
      return {8, 14};
    case Adapter::hercules:
      return {9, 14};
    case Adapter::vga:
      break;
  }
  return {8, 16};
}

}  // namespace pc::picture
