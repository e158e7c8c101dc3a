#pragma once

#include <array>
#include <cstdint>

#include "pc/picture/unifont_table.h"
#include "pc/video.h"

namespace pc::picture {

// A bitmap font of one character-cell size: for each code page 437 character, one word a line,
// the leftmost pixel in the high bit (bit 15), up to 16 pixels wide and 16 lines tall.
struct Font {
  int width_px = 8;
  int height_px = 16;
  std::array<std::array<std::uint16_t, 16>, 256> lines{};

  bool ink(std::uint8_t code, int x, int y) const {
    return ((lines[code][static_cast<std::size_t>(y)] >> (15 - x)) & 1U) != 0;
  }
};

// The font of an adapter's character cell: 8 x 8 (CGA and the 200-line modes), 8 x 14 (EGA and
// the 350-line modes), 8 x 16 (VGA and the 480-line modes), 9 x 14 (Hercules). Other sizes get
// the 8 x 16 font.
const Font& font_of_cell(int width_px, int height_px);
// The character cell of text mode on an adapter.
struct CellSize {
  int width_px = 8;
  int height_px = 16;
};
CellSize text_cell_of(Adapter adapter);

// How the sizes the glyph source lacks are drawn from its 16-line glyphs:
// - 14 lines: 14 consecutive lines. Box drawing and blocks (codes 176 to 223) take lines 1 to 14
//   so their strokes meet those of their neighbours; every other character takes the window
//   (0-13, 1-14 or 2-15) that keeps all its ink, 1-14 when several or none do.
// - 8 lines: box drawing and blocks take the OR of lines 2n and 2n+1 as line n, so their
//   strokes meet; every other character ORs runs of consecutive lines into one, the runs cut
//   so that strokes stay apart and the capitals' top, the small letters' top and the base line
//   stay where they are from glyph to glyph (font.cpp). No pixel of ink is lost.
// - 9 pixels wide: the line-drawing characters 192 to 223 repeat their eighth column in the
//   ninth, as the monochrome adapter does, so horizontal lines join; the others leave it blank.
std::array<std::uint8_t, 14> lines_of_14(std::uint8_t code, const Lines16& glyph);
std::array<std::uint8_t, 8> lines_of_8(std::uint8_t code, const Lines16& glyph);
std::uint16_t nine_wide(std::uint8_t code, std::uint8_t line);

}  // namespace pc::picture
