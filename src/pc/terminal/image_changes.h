#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/image_layout.h"

namespace pc::terminal {

// Which of the image's terminal cells (layout.rows x layout.columns, row by row) show a
// changed pixel: one whose colour differs between the two pictures anywhere it is drawn.
// Both pictures are of the layout's size.
std::vector<std::uint8_t> changed_cells(const picture::Picture& shown, const picture::Picture& now,
                                        const ImageLayout& layout);

// Which of the image's terminal cells show a pixel of one of the picture's areas.
std::vector<std::uint8_t> cells_under_areas(const std::vector<picture::PixelArea>& areas,
                                            const ImageLayout& layout);

// A rectangle of the image's cells, counted from its first cell; rows and columns inclusive.
struct CellRect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const CellRect&) const = default;
};

// The rectangles that cover the changed cells: each run of rows that hold changes, cut where
// at least `gap` columns in a row hold none in all of the run's rows.
std::vector<CellRect> changed_rectangles(const std::vector<std::uint8_t>& changed, int rows,
                                         int columns, int gap);

// The fixed tiles (one row of `width` cells each, the last of a row narrower) that hold a
// changed cell, with their numbers (row by row) in `numbers`.
std::vector<CellRect> changed_tiles(const std::vector<std::uint8_t>& changed, int rows, int columns,
                                    int width, std::vector<int>& numbers);

// The cells under a picture area's pixels, cut at the image's edges; empty when none shows.
std::optional<CellRect> cells_under_area(const picture::PixelArea& area, const ImageLayout& layout);

// Where an image that sends a piece of the picture again may start: at a cell's top left
// corner (a sixel), or at any pixel (a kitty image, placed with an offset into its cell).
enum class PieceStart : std::uint8_t { cell_corner, any_pixel };

// The terminal pixels a pointer move sends again: each area's pixels (of the picture) on the
// terminal, cut at the image's edges and, to start at a cell corner, widened left and up to
// the corner of the cell its top left pixel is in, no further right or down than its own
// pixels; two that meet are sent as one, their bounding rectangle.
std::vector<picture::PixelArea> move_pieces(const std::vector<picture::PixelArea>& areas,
                                            const ImageLayout& layout,
                                            PieceStart start = PieceStart::cell_corner);

}  // namespace pc::terminal
