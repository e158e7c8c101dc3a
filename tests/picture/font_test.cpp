#include "pc/picture/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace {

using pc::picture::font_of_cell;
using pc::picture::unifont_cp437_lines;

// Counts set bits over the font's own height, so the result can be compared with ink_of_source
// even though the two glyphs differ in height.
int ink_of(const pc::picture::Font& font, int code) {
  int lit = 0;
  for (int y = 0; y < font.height_px; ++y) {
    lit += std::popcount(font.lines[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)]);
  }
  return lit;
}

int ink_of_source(int code) {
  int lit = 0;
  for (const std::uint8_t line : unifont_cp437_lines[static_cast<std::size_t>(code)]) {
    lit += std::popcount(line);
  }
  return lit;
}

// From the first line with ink to the last.
int ink_lines_span(int code) {
  const auto& source = unifont_cp437_lines[static_cast<std::size_t>(code)];
  int first = 16;
  int last = -1;
  for (int line = 0; line < 16; ++line) {
    if (source[static_cast<std::size_t>(line)] != 0) {
      first = std::min(first, line);
      last = line;
    }
  }
  return last - first + 1;
}

TEST(Font, EveryCharacterOfTheCodePageHasAGlyph) {
  // Blanks are 0, 32 and 255; every other character has ink.
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const bool blank = code == 0 || code == 32 || code == 255;
    // Comparing two booleans checks both directions: ink in a blank fails, and so does a missing
    // glyph.
    EXPECT_EQ(ink_of_source(code) == 0, blank);
  }
}

TEST(Font, FourteenLinesKeepAllInkOfTextCharactersAndTheBoxLinesMeet) {
  const auto& font = font_of_cell(8, 14);
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto& source = unifont_cp437_lines[static_cast<std::size_t>(code)];
    if (code >= 176 && code <= 223) {
      for (int line = 0; line < 14; ++line) {  // the same window for every box character
        EXPECT_EQ(font.lines[static_cast<std::size_t>(code)][static_cast<std::size_t>(line)],
                  source[static_cast<std::size_t>(line + 1)] << 8U);
      }
    } else if (ink_lines_span(code) <= 14) {
      // Glyphs whose ink spans more than 14 lines are left out, since they cannot fit whole. For
      // the others equal counts mean that no line with ink was cut off.
      EXPECT_EQ(ink_of(font, code), ink_of_source(code));
    }
  }
  // The horizontal line and the corner's arm reach the right edge on the same line.
  for (int line = 0; line < 14; ++line) {
    // 0xFF00 is all eight pixels lit and 0x0100 is the eighth pixel alone. Equality on every line
    // also fails when the corner touches the right edge on a line where code 196 has no stroke.
    const bool horizontal = font.lines[196][static_cast<std::size_t>(line)] == 0xFF00;
    EXPECT_EQ(horizontal, (font.lines[218][static_cast<std::size_t>(line)] & 0x0100U) != 0)
        << "line " << line;
  }
}

// The lines of a glyph that hold ink, first and last.
std::pair<int, int> ink_rows(const pc::picture::Font& font, char code) {
  // A glyph without ink gives {-1, -1}, which no real line number can equal.
  int first = -1;
  int last = -1;
  for (int y = 0; y < font.height_px; ++y) {
    // char may be signed, so a code above 127 has to go through unsigned char before it becomes an
    // index.
    if (font.lines[static_cast<unsigned char>(code)][static_cast<std::size_t>(y)] != 0) {
      first = first < 0 ? y : first;
      last = y;
    }
  }
  return {first, last};
}

TEST(Font, EightLinesKeepEveryInkPixelInItsOrderAndTheBoxLinesMeet) {
  const auto& font = font_of_cell(8, 8);
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto& source = unifont_cp437_lines[static_cast<std::size_t>(code)];
    // Each source line lands on one line, never above the line of the source line before it.
    int at = 0;
    for (int y = 0; y < 16; ++y) {
      const std::uint16_t line =
          static_cast<std::uint16_t>(source[static_cast<std::size_t>(y)] << 8U);
      if (line == 0) {
        continue;
      }
      while (at < 8 && (font.lines[static_cast<std::size_t>(code)][static_cast<std::size_t>(at)] &
                        line) != line) {
        ++at;
      }
      ASSERT_LT(at, 8) << "the ink of source line " << y << " is kept";
    }
    if (code >= 176 && code <= 223) {
      for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(
            font.lines[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)],
            (source[static_cast<std::size_t>(2 * y)] | source[static_cast<std::size_t>(2 * y + 1)])
                << 8U);
      }
    }
  }
  EXPECT_EQ(ink_of(font, 219), 64);  // the full block fills its cell
  for (int y = 0; y < 8; ++y) {      // the upper half block fills lines 0 to 3 exactly
    EXPECT_EQ(font.lines[223][static_cast<std::size_t>(y)], y < 4 ? 0xFF00 : 0) << "line " << y;
  }
}

TEST(Font, EightLinesKeepTheHeightsOfCapitalsSmallLettersAndTheBaseLine) {
  const auto& font = font_of_cell(8, 8);
  for (const char capital : std::string("ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789bdhkl")) {
    EXPECT_EQ(ink_rows(font, capital), std::make_pair(0, 6)) << capital;
  }
  for (const char small : std::string("acemnorsuvwxz")) {
    EXPECT_EQ(ink_rows(font, small), std::make_pair(1, 6)) << small;
  }
  // Only the last line is checked here, so the top of these letters is free to differ.
  for (const char descending : std::string("gjpqy")) {
    EXPECT_EQ(ink_rows(font, descending).second, 7) << descending;
  }
}

struct LookAlike {
  char first;
  char second;
  int least_differing_px;  // as many as their 16-line glyphs differ in, or 4
};

// Characters that a squeezed font makes one: their 8-line glyphs differ in enough pixels to
// tell them apart.
TEST(Font, EightLineLookAlikesStayApart) {
  const auto& font = font_of_cell(8, 8);
  for (const LookAlike c : {LookAlike{'S', '8', 4}, LookAlike{'5', '6', 4}, LookAlike{'B', '8', 3},
                            LookAlike{'a', 'e', 4}, LookAlike{'O', '0', 4}, LookAlike{'l', '1', 3},
                            LookAlike{'o', '0', 4}, LookAlike{'I', 'l', 3}, LookAlike{'c', 'e', 4},
                            LookAlike{'n', 'h', 3}, LookAlike{'3', '8', 4}, LookAlike{'Z', '2', 3},
                            LookAlike{'8', '9', 4}, LookAlike{'f', '+', 4}, LookAlike{'t', '+', 4},
                            LookAlike{'f', 't', 4}}) {
    int differing = 0;
    for (std::size_t y = 0; y < 8; ++y) {
      differing +=
          std::popcount(static_cast<unsigned>(font.lines[static_cast<unsigned char>(c.first)][y] ^
                                              font.lines[static_cast<unsigned char>(c.second)][y]));
    }
    EXPECT_GE(differing, c.least_differing_px) << c.first << " and " << c.second;
  }
}

// The lines of a glyph, one byte each, the leftmost pixel in the high bit.
std::vector<unsigned> rows_of(const pc::picture::Font& font, unsigned char code) {
  std::vector<unsigned> rows(static_cast<std::size_t>(font.height_px));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = font.lines[code][y] >> 8U;
  }
  return rows;
}

// The line with the most ink (the first of them): a crossbar, a head.
int widest_row(const std::vector<unsigned>& rows) {
  int widest = 0;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    if (std::popcount(rows[y]) > std::popcount(rows[static_cast<std::size_t>(widest)])) {
      widest = static_cast<int>(y);
    }
  }
  return widest;
}

// What tells the small characters of the editor's keys apart at 8 lines ("F8 redo" is no
// "F9 redo", "flip" and "turn" no "+lip" and "+urn", F5's up-down arrow no double dagger).
TEST(Font, EightLinesKeepWhatTellsTheirLookAlikesApart) {
  const auto& font = font_of_cell(8, 8);
  // An 8's top loop is no taller than its bottom one; the 9's is the larger.
  const std::vector<unsigned> eight = rows_of(font, '8');
  const auto waist = std::find(eight.begin() + 1, eight.end(), eight.front());
  ASSERT_NE(waist, eight.end());
  const auto top_sides = waist - eight.begin() - 1;
  const auto bottom_sides = std::find(waist + 1, eight.end(), eight.front()) - waist - 1;
  EXPECT_LE(top_sides, bottom_sides);
  // The crossbars of f and t stand above the middle of the line, the plus is centred on its.
  EXPECT_LE(widest_row(rows_of(font, 'f')), 3);
  EXPECT_LE(widest_row(rows_of(font, 't')), 2);
  const std::vector<unsigned> plus = rows_of(font, '+');
  const auto [plus_top, plus_bottom] = ink_rows(font, '+');
  EXPECT_EQ(2 * widest_row(plus), plus_top + plus_bottom);
  // The arrow's stem (lines of one pixel) runs at least two lines between its heads.
  const std::vector<unsigned> arrow = rows_of(font, 18);
  const auto wide = [](unsigned row) { return std::popcount(row) > 1; };
  const auto upper_head = std::find_if(arrow.begin(), arrow.end(), wide);
  const auto lower_head = std::find_if(arrow.rbegin(), arrow.rend(), wide).base() - 1;
  ASSERT_LT(upper_head, lower_head);
  EXPECT_GE(
      std::count_if(upper_head, lower_head, [](unsigned row) { return std::popcount(row) == 1; }),
      2);
}

// One character in the 9-pixel cell; ninth_joins says whether column 8 must copy column 7 or stay
// empty.
struct NinthColumn {
  std::string name;
  int code = 0;
  bool ninth_joins = false;
};

void PrintTo(const NinthColumn& c, std::ostream* out) {
  *out << c.name;
}

class HerculesNinthColumn : public testing::TestWithParam<NinthColumn> {};

TEST_P(HerculesNinthColumn, RepeatsTheEighthOnlyForLineDrawing) {
  const auto& font = font_of_cell(9, 14);
  const NinthColumn& c = GetParam();
  const auto code = static_cast<std::uint8_t>(c.code);
  int joined = 0;
  for (int y = 0; y < 14; ++y) {
    const bool eighth = font.ink(code, 7, y);
    const bool ninth = font.ink(code, 8, y);
    // For a joining code the ninth pixel must equal the eighth on each line; for any other code it
    // must be clear even where the eighth is lit.
    EXPECT_EQ(ninth, c.ninth_joins && eighth) << "line " << y;
    joined += ninth ? 1 : 0;
  }
  // Without this a joining glyph with an empty eighth column would pass the loop with nothing
  // repeated.
  EXPECT_EQ(joined > 0, c.ninth_joins);
}

// Code 176 is handled with the box characters in the 14-line and 8-line tests, yet its ninth
// column stays empty; the lowest joining code listed is 192.
INSTANTIATE_TEST_SUITE_P(
    Codes, HerculesNinthColumn,
    testing::Values(NinthColumn{"HorizontalLine", 196, true}, NinthColumn{"FullBlock", 219, true},
                    NinthColumn{"CornerBottomLeft", 192, true},
                    NinthColumn{"DoubleHorizontal", 205, true}, NinthColumn{"LetterA", 'A', false},
                    NinthColumn{"Underscore", '_', false},
                    NinthColumn{"LightShadeBeforeTheRange", 176, false}),
    [](const testing::TestParamInfo<NinthColumn>& info) { return info.param.name; });

TEST(Font, EachAdapterHasItsTextCell) {
  struct Case {
    pc::Adapter adapter;
    int width_px;
    int height_px;
  };
  for (const Case& c : std::vector<Case>{{pc::Adapter::cga, 8, 8},
                                         {pc::Adapter::ega, 8, 14},
                                         {pc::Adapter::vga, 8, 16},
                                         {pc::Adapter::hercules, 9, 14}}) {
    // The size goes through text_cell_of and then font_of_cell, so a cell size without a matching
    // font shows up here.
    const auto cell = pc::picture::text_cell_of(c.adapter);
    EXPECT_EQ(cell.width_px, c.width_px);
    EXPECT_EQ(cell.height_px, c.height_px);
    const auto& font = font_of_cell(cell.width_px, cell.height_px);
    EXPECT_EQ(font.width_px, c.width_px);
    EXPECT_EQ(font.height_px, c.height_px);
  }
}

}  // namespace
