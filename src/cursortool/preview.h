#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/shape.h"
#include "text/parsed.h"

namespace cursortool {

// The sheet of --preview: a row for each cursor of the theme, its name in black on a white band,
// then the cursor as a desktop draws it at 24 and at 48 pixels over each background in turn:
// white, black and mid-grey (where a plain inversion of the screen vanishes).
inline constexpr std::array<std::uint8_t, 3> preview_backgrounds{255, 0, 128};
inline constexpr std::array<int, 2> preview_sizes{24, 48};
inline constexpr int preview_margin = 8;
inline constexpr int preview_name_height = 12;
inline constexpr int preview_panel_width =
    preview_margin + preview_sizes[0] + preview_margin + preview_sizes[1] + preview_margin;
inline constexpr int preview_panel_height = preview_margin + preview_sizes[1] + preview_margin;
inline constexpr int preview_row_height = preview_name_height + preview_panel_height;
inline constexpr int preview_width =
    static_cast<int>(preview_backgrounds.size()) * preview_panel_width;

struct PreviewCursor {
  std::string name;
  cursor::Shape shape;
};

// Where the cursor of row `row` stands at size preview_sizes[size] over background `background`:
// its top left pixel.
struct PreviewPlace {
  int x = 0;
  int y = 0;
};
PreviewPlace preview_place(std::size_t row, std::size_t background, std::size_t size);

// The sheet as a PNG file, or the error.
text::Parsed<cursor::Bytes> preview_sheet(std::span<const PreviewCursor> cursors,
                                          cursor::InvertedAs inverted);

}  // namespace cursortool
