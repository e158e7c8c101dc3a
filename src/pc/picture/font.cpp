#include "pc/picture/font.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>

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

// The 8-line rule for characters other than box drawing and blocks: lines 14 and 15 (the
// descenders) make line 7; lines 0 to 13 are cut into 7 runs of consecutive lines, each run
// ORed into one line. Of all the cuts the one chosen costs least:
// - every pixel that a run adds to one of its lines within the glyph's ink (two strokes, or a
//   stroke and the gap beside it, becoming one) costs 9;
// - the glyph's top and bottom lines with ink cost 4 for each ninth of a line they stand away
//   from where lines 4 (the capitals' top) to 13 (the base line) fall evenly on lines 0 to 6,
//   so that capitals, small letters and the base line keep their heights from glyph to glyph.
// - a run that holds n lines of the ink's span costs (n - 1) squared, so that where lines that
// repeat
//   their neighbour must merge, the merging is shared out: the two loops of an 8 keep the same
//   height, and the crossbar of an f or a t stays high on its stem.
// Lines that repeat their neighbour (Unifont draws many strokes two lines tall) thus merge
// first, and strokes stay apart.
constexpr std::size_t source_lines = 14;  // above the descenders
constexpr std::size_t runs = 7;
constexpr int merge_cost = 9;
constexpr int place_cost = 4;

int ninths_from_top(std::size_t line) {
  return std::clamp((static_cast<int>(line) - 4) * 6, 0, 54);  // line 4 at 0, line 13 at 54
}

int run_cost(const Lines16& glyph, std::size_t begin, std::size_t end, std::size_t run,
             std::size_t first_ink, std::size_t last_ink) {
  unsigned merged = 0;
  for (std::size_t line = begin; line < end; ++line) {
    merged |= glyph[line];
  }
  int cost = 0;
  for (std::size_t line = begin; line < end; ++line) {
    if (line >= first_ink && line <= last_ink) {
      cost += merge_cost * std::popcount(merged ^ glyph[line]);
    }
  }
  const std::size_t ink_begin = std::max(begin, first_ink);
  const std::size_t ink_end = std::min(end, last_ink + 1);
  if (ink_end > ink_begin) {
    const int length = static_cast<int>(ink_end - ink_begin);
    cost += (length - 1) * (length - 1);
  }
  const int at = static_cast<int>(run) * 9;
  for (const std::size_t anchor : {first_ink, last_ink}) {
    if (anchor >= begin && anchor < end) {
      cost += place_cost * std::abs(at - ninths_from_top(anchor));
    }
  }
  return cost;
}

// The end of each of the 8 runs of source lines.
std::array<std::size_t, 8> eight_line_groups(const Lines16& glyph) {
  std::size_t first_ink = 0;
  std::size_t last_ink = source_lines - 1;
  while (first_ink < source_lines && glyph[first_ink] == 0) {
    ++first_ink;
  }
  while (last_ink > first_ink && glyph[last_ink] == 0) {
    --last_ink;
  }
  // best[k][j]: the least cost of lines 0 to j - 1 in k runs; from[k][j] where the last began.
  constexpr int unreachable = 1 << 30;
  std::array<std::array<int, source_lines + 1>, runs + 1> best{};
  std::array<std::array<std::size_t, source_lines + 1>, runs + 1> from{};
  for (auto& row : best) {
    row.fill(unreachable);
  }
  best[0][0] = 0;
  for (std::size_t k = 1; k <= runs; ++k) {
    for (std::size_t end = k; end <= source_lines; ++end) {
      for (std::size_t begin = k - 1; begin < end; ++begin) {
        if (best[k - 1][begin] == unreachable) {
          continue;
        }
        const int cost =
            best[k - 1][begin] + run_cost(glyph, begin, end, k - 1, first_ink, last_ink);
        if (cost < best[k][end]) {
          best[k][end] = cost;
          from[k][end] = begin;
        }
      }
    }
  }
  std::array<std::size_t, 8> ends{};
  ends[runs] = glyph.size();
  std::size_t end = source_lines;
  for (std::size_t k = runs; k >= 1; --k) {
    ends[k - 1] = end;
    end = from[k][end];
  }
  return ends;
}

// Two glyphs whose cut of least cost reads as another character are cut as given: the ends of
// their eight runs of source lines.
struct GivenCut {
  std::uint8_t code = 0;
  std::array<std::size_t, 8> ends{};
};
constexpr std::array<GivenCut, 2> given_cuts = {{
    // The top loop smaller than the bottom one, as an 8 is drawn: two loops of one height read
    // as a 3 beside it, a larger top loop as a 9.
    {'8', {5, 8, 9, 10, 11, 13, 14, 16}},
    // The up-down arrow: two lines of stem between its heads, its lower tip on the descenders'
    // line; with one line of stem it reads as a double dagger.
    {18, {3, 4, 5, 8, 11, 12, 13, 16}},
}};

std::array<std::size_t, 8> runs_of(std::uint8_t code, const Lines16& glyph) {
  for (const GivenCut& cut : given_cuts) {
    if (cut.code == code) {
      return cut.ends;
    }
  }
  return eight_line_groups(glyph);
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
    const auto lines = lines_of_8(static_cast<std::uint8_t>(code), unifont_cp437_lines[code]);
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

std::array<std::uint8_t, 8> lines_of_8(std::uint8_t code, const Lines16& glyph) {
  std::array<std::uint8_t, 8> lines{};
  if (code >= first_block_code && code <= last_block_code) {
    for (std::size_t line = 0; line < lines.size(); ++line) {
      lines[line] = static_cast<std::uint8_t>(glyph[2 * line] | glyph[2 * line + 1]);
    }
    return lines;
  }
  const std::array<std::size_t, 8> ends = runs_of(code, glyph);
  std::size_t line = 0;
  for (std::size_t group = 0; group < ends.size(); ++group) {
    for (; line < ends[group]; ++line) {
      lines[group] = static_cast<std::uint8_t>(lines[group] | glyph[line]);
    }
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

// Each font is made the first time a screen asks for it, not all of them at start-up.
const Font& font_of_cell(int width_px, int height_px) {
  if (height_px == 8) {
    static const Font eight_by_eight = font_of_8_lines();
    return eight_by_eight;
  }
  if (height_px == 14 && width_px == 9) {
    static const Font nine_by_fourteen = font_of_14_lines(9);
    return nine_by_fourteen;
  }
  if (height_px == 14) {
    static const Font eight_by_fourteen = font_of_14_lines(8);
    return eight_by_fourteen;
  }
  static const Font eight_by_sixteen = font_of_16_lines();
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
