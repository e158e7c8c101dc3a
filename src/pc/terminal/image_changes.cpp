#include "pc/terminal/image_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pc::terminal {
namespace {

std::size_t index_of(int row, int column, int columns) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
         static_cast<std::size_t>(column);
}

// The cells (or pixels) from first to last.
struct CellSpan {
  int first = 0;
  int last = 0;
};
// The cells under one picture pixel shown `repeat` times on cells of `cell_px`.
CellSpan cells_under(int picture_px, int repeat, int cell_px) {
  return {picture_px * repeat / cell_px, ((picture_px + 1) * repeat - 1) / cell_px};
}

bool row_changed(const std::vector<std::uint8_t>& changed, int row, int columns) {
  const auto begin = changed.begin() + static_cast<std::ptrdiff_t>(index_of(row, 0, columns));
  return std::find(begin, begin + columns, 1) != begin + columns;
}

// The area's pixels on the terminal, from its cell's top left corner where asked; empty when
// none shows.
picture::PixelArea on_terminal(const picture::PixelArea& area, const ImageLayout& layout,
                               PieceStart start) {
  const int left_px = std::max(area.left_px, 0);
  const int top_px = std::max(area.top_px, 0);
  const int right_px = std::min(area.left_px + area.width_px, layout.picture_width_px);
  const int bottom_px = std::min(area.top_px + area.height_px, layout.picture_height_px);
  if (area.empty() || right_px <= left_px || bottom_px <= top_px) {
    return {};  // hidden, or on the message line, which is text
  }
  int left = left_px * layout.repeat.across;
  int top = top_px * layout.repeat.down;
  if (start == PieceStart::cell_corner) {
    left = left / layout.cell.width_px * layout.cell.width_px;
    top = top / layout.cell.height_px * layout.cell.height_px;
  }
  return {left, top, right_px * layout.repeat.across - left, bottom_px * layout.repeat.down - top};
}

bool meet(const picture::PixelArea& one, const picture::PixelArea& other) {
  return one.left_px <= other.left_px + other.width_px &&
         other.left_px <= one.left_px + one.width_px &&
         one.top_px <= other.top_px + other.height_px && other.top_px <= one.top_px + one.height_px;
}

picture::PixelArea bounding(const picture::PixelArea& one, const picture::PixelArea& other) {
  const int left = std::min(one.left_px, other.left_px);
  const int top = std::min(one.top_px, other.top_px);
  const int right = std::max(one.left_px + one.width_px, other.left_px + other.width_px);
  const int bottom = std::max(one.top_px + one.height_px, other.top_px + other.height_px);
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<std::uint8_t> changed_cells(const picture::Picture& shown, const picture::Picture& now,
                                        const ImageLayout& layout) {
  std::vector<std::uint8_t> changed(index_of(layout.rows, 0, layout.columns), 0);
  const auto width = static_cast<std::size_t>(layout.picture_width_px);
  // The picture pixels under each column of cells, those at its edges in both.
  std::vector<CellSpan> under_column;
  for (int column = 0; column < layout.columns; ++column) {
    const int first_px = column * layout.cell.width_px / layout.repeat.across;
    const int last_px = std::min(((column + 1) * layout.cell.width_px - 1) / layout.repeat.across,
                                 layout.picture_width_px - 1);
    under_column.push_back({first_px, last_px});
  }
  for (int y = 0; y < layout.picture_height_px; ++y) {
    const picture::Rgb* before = shown.pixels.data() + static_cast<std::size_t>(y) * width;
    const picture::Rgb* after = now.pixels.data() + static_cast<std::size_t>(y) * width;
    if (std::memcmp(before, after, width * sizeof(picture::Rgb)) == 0) {
      continue;
    }
    const CellSpan rows = cells_under(y, layout.repeat.down, layout.cell.height_px);
    for (int column = 0; column < layout.columns; ++column) {
      const CellSpan pixels = under_column[static_cast<std::size_t>(column)];
      const auto first = static_cast<std::size_t>(pixels.first);
      const auto count = static_cast<std::size_t>(pixels.last) - first + 1;
      if (std::memcmp(before + first, after + first, count * sizeof(picture::Rgb)) != 0) {
        for (int row = rows.first; row <= std::min(rows.last, layout.rows - 1); ++row) {
          changed[index_of(row, column, layout.columns)] = 1;
        }
      }
    }
  }
  return changed;
}

std::optional<CellRect> cells_under_area(const picture::PixelArea& area,
                                         const ImageLayout& layout) {
  const int left_px = std::max(area.left_px, 0);
  const int top_px = std::max(area.top_px, 0);
  const int right_px = std::min(area.left_px + area.width_px, layout.picture_width_px) - 1;
  const int bottom_px = std::min(area.top_px + area.height_px, layout.picture_height_px) - 1;
  if (area.empty() || right_px < left_px || bottom_px < top_px) {
    return std::nullopt;  // hidden, or on the message line, which is text
  }
  return CellRect{cells_under(top_px, layout.repeat.down, layout.cell.height_px).first,
                  cells_under(left_px, layout.repeat.across, layout.cell.width_px).first,
                  std::min(cells_under(bottom_px, layout.repeat.down, layout.cell.height_px).last,
                           layout.rows - 1),
                  std::min(cells_under(right_px, layout.repeat.across, layout.cell.width_px).last,
                           layout.columns - 1)};
}

std::vector<std::uint8_t> cells_under_areas(const std::vector<picture::PixelArea>& areas,
                                            const ImageLayout& layout) {
  std::vector<std::uint8_t> changed(index_of(layout.rows, 0, layout.columns), 0);
  for (const picture::PixelArea& area : areas) {
    const std::optional<CellRect> cells = cells_under_area(area, layout);
    for (int row = cells ? cells->top : 0; cells && row <= cells->bottom; ++row) {
      std::fill_n(
          changed.begin() + static_cast<std::ptrdiff_t>(index_of(row, cells->left, layout.columns)),
          cells->right - cells->left + 1, 1);
    }
  }
  return changed;
}

std::vector<CellRect> changed_rectangles(const std::vector<std::uint8_t>& changed, int rows,
                                         int columns, int gap) {
  std::vector<CellRect> rectangles;
  for (int top = 0; top < rows;) {
    if (!row_changed(changed, top, columns)) {
      ++top;
      continue;
    }
    int bottom = top;
    while (bottom + 1 < rows && row_changed(changed, bottom + 1, columns)) {
      ++bottom;
    }
    // The columns that change in any row of the run, cut at long stretches without change.
    std::vector<bool> any(static_cast<std::size_t>(columns), false);
    for (int row = top; row <= bottom; ++row) {
      for (int column = 0; column < columns; ++column) {
        any[static_cast<std::size_t>(column)] =
            any[static_cast<std::size_t>(column)] || changed[index_of(row, column, columns)] != 0;
      }
    }
    int left = -1;
    int unchanged = 0;
    for (int column = 0; column <= columns; ++column) {
      const bool here = column < columns && any[static_cast<std::size_t>(column)];
      if (here) {
        left = left < 0 ? column : left;
        unchanged = 0;
      } else if (left >= 0 && (++unchanged >= gap || column == columns)) {
        rectangles.push_back(CellRect{top, left, bottom, column - unchanged});
        left = -1;
        unchanged = 0;
      }
    }
    top = bottom + 1;
  }
  return rectangles;
}

std::vector<CellRect> changed_tiles(const std::vector<std::uint8_t>& changed, int rows, int columns,
                                    int width, std::vector<int>& numbers) {
  std::vector<CellRect> tiles;
  numbers.clear();
  const int per_row = (columns + width - 1) / width;
  for (int row = 0; row < rows; ++row) {
    for (int tile = 0; tile < per_row; ++tile) {
      const int left = tile * width;
      const int right = std::min(left + width, columns) - 1;
      const auto begin =
          changed.begin() + static_cast<std::ptrdiff_t>(index_of(row, left, columns));
      if (std::find(begin, begin + (right - left + 1), 1) != begin + (right - left + 1)) {
        tiles.push_back(CellRect{row, left, row, right});
        numbers.push_back(row * per_row + tile);
      }
    }
  }
  return tiles;
}

std::vector<picture::PixelArea> move_pieces(const std::vector<picture::PixelArea>& areas,
                                            const ImageLayout& layout, PieceStart start) {
  std::vector<picture::PixelArea> pieces;
  for (const picture::PixelArea& area : areas) {
    picture::PixelArea piece = on_terminal(area, layout, start);
    if (piece.empty()) {
      continue;
    }
    // Merged until it meets no other: a merged one may reach one it did not before.
    for (auto other = pieces.begin(); other != pieces.end();) {
      if (meet(piece, *other)) {
        piece = bounding(piece, *other);
        pieces.erase(other);
        other = pieces.begin();
      } else {
        ++other;
      }
    }
    pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace pc::terminal
