// Which cells of the image a change of pixels reaches, and the pieces sent again for them.
#include "pc/terminal/image_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/picture/picture.h"

namespace pc::terminal {
namespace {

// A layout of a 64 x 32 picture shown 2 x 2 on cells of 8 x 16: 16 x 4 cells.
ImageLayout small_layout() {
  ImageLayout layout;
  layout.fits = true;
  layout.cell = CellSize{8, 16};
  layout.picture_width_px = 64;
  layout.picture_height_px = 32;
  layout.repeat = {2, 2};
  layout.width_px = 128;
  layout.height_px = 64;
  layout.rows = 4;
  layout.columns = 16;
  return layout;
}

picture::Picture blank(int width, int height) {
  picture::Picture picture;
  picture.width_px = width;
  picture.height_px = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return picture;
}

// The cells as rows of '.' and '#'.
std::vector<std::string> drawn(const std::vector<std::uint8_t>& changed, int columns) {
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < changed.size(); ++at) {
    if (at % static_cast<std::size_t>(columns) == 0) {
      rows.emplace_back();
    }
    rows.back() += changed[at] != 0 ? '#' : '.';
  }
  return rows;
}

struct PixelCase {
  const char* what;
  std::vector<std::pair<int, int>> pixels;  // changed picture pixels
  std::vector<std::string> cells;
};

TEST(ChangedCells, APixelMarksEveryCellItsBlockTouches) {
  const std::vector<PixelCase> cases{
      {"nothing",
       {},
       {"................", "................", "................", "................"}},
      {"the first pixel",
       {{0, 0}},
       {"#...............", "................", "................", "................"}},
      // Pixel 3 is shown at 6 and 7: the first cell; pixel 4 at 8 and 9: the second.
      {"the last pixel of a cell and the first of the next",
       {{3, 7}, {4, 8}},
       {"#...............", ".#..............", "................", "................"}},
      {"the last pixel",
       {{63, 31}},
       {"................", "................", "................", "...............#"}},
      {"a row",
       {{0, 20}, {63, 20}},
       {"................", "................", "#..............#", "................"}},
  };
  const ImageLayout layout = small_layout();
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const picture::Picture before = blank(64, 32);
    picture::Picture after = before;
    for (const auto& [x, y] : c.pixels) {
      after.pixels.at((static_cast<std::size_t>(y) * 64) + static_cast<std::size_t>(x)) = 0xffffff;
    }
    EXPECT_EQ(drawn(changed_cells(before, after, layout), 16), c.cells);
  }
}

// A pixel shown 3 wide on cells 8 wide reaches over a cell's edge: both cells change.
TEST(ChangedCells, APixelAcrossACellsEdgeMarksBoth) {
  ImageLayout layout = small_layout();
  layout.repeat = {3, 2};
  layout.width_px = 192;
  layout.columns = 24;
  const picture::Picture before = blank(64, 32);
  picture::Picture after = before;
  after.pixels.at(2) = 1;  // shown at 6, 7 and 8
  EXPECT_EQ(drawn(changed_cells(before, after, layout), 24)[0], "##......................");
}

struct RectangleCase {
  const char* what;
  std::vector<std::string> cells;
  std::vector<CellRect> rectangles;  // with a gap of 4
};

TEST(ChangedRectangles, CoverRunsOfRowsCutAtLongGaps) {
  const std::vector<RectangleCase> cases{
      {"none", {"..........", ".........."}, {}},
      {"one cell", {"..........", "....#....."}, {{1, 4, 1, 4}}},
      {"a pointer's cells over two rows", {"...##.....", "..##......"}, {{0, 2, 1, 4}}},
      {"a short gap stays in", {"#..#......", ".........."}, {{0, 0, 0, 3}}},
      {"a gap of four cuts", {"#....#....", ".........."}, {{0, 0, 0, 0}, {0, 5, 0, 5}}},
      {"up to the last column",
       {".......###", "..........", "#........."},
       {{0, 7, 0, 9}, {2, 0, 2, 0}}},
      {"the gap is over all the run's rows",
       {"#.........", ".....#...."},
       {{0, 0, 1, 0}, {0, 5, 1, 5}}},
  };
  for (const RectangleCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> changed;
    for (const std::string& row : c.cells) {
      for (const char cell : row) {
        changed.push_back(cell == '#' ? 1 : 0);
      }
    }
    EXPECT_EQ(changed_rectangles(changed, static_cast<int>(c.cells.size()), 10, 4), c.rectangles);
  }
}

TEST(ChangedTiles, AreTheFixedTilesThatHoldAChange) {
  const std::vector<std::string> cells{"#.........", ".......#..", "........##"};
  std::vector<std::uint8_t> changed;
  for (const std::string& row : cells) {
    for (const char cell : row) {
      changed.push_back(cell == '#' ? 1 : 0);
    }
  }
  std::vector<int> numbers;
  // Tiles of 4: three a row, the last two cells wide.
  EXPECT_EQ(changed_tiles(changed, 3, 10, 4, numbers),
            (std::vector<CellRect>{{0, 0, 0, 3}, {1, 4, 1, 7}, {2, 8, 2, 9}}));
  EXPECT_EQ(numbers, (std::vector<int>{0, 4, 8}));
}

// A move's pieces on the small layout (terminal pixels 128 x 64, cells 8 x 16): from the cell
// corner left of and above each box, to the box's own right and bottom edge, cut at the
// image; boxes that meet go as one.
TEST(MovePieces, FromTheCellCornerToTheBoxesOwnEdges) {
  using Area = picture::PixelArea;
  struct Case {
    const char* what;
    std::vector<Area> boxes;   // picture pixels
    std::vector<Area> pieces;  // terminal pixels
  };
  const std::vector<Case> cases{
      {"a pixel right, one box over the other", {{5, 9, 6, 4}, {6, 9, 6, 4}}, {{8, 16, 16, 10}}},
      {"on cell corners already", {{4, 8, 4, 8}}, {{8, 16, 8, 16}}},
      {"up and left across a cell's edge", {{10, 12, 4, 4}, {7, 7, 4, 4}}, {{8, 0, 20, 32}}},
      {"far apart, two pieces", {{1, 1, 2, 2}, {40, 20, 2, 2}}, {{0, 0, 6, 6}, {80, 32, 4, 12}}},
      {"cut at the right and bottom edges", {{62, 30, 8, 8}}, {{120, 48, 8, 16}}},
      {"hidden or below the image: nothing", {{0, 0, 0, 0}, {3, 40, 4, 4}}, {}},
      {"a third box joins two that did not meet",
       {{0, 0, 2, 2}, {20, 0, 2, 2}, {2, 0, 18, 2}},
       {{0, 0, 44, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(move_pieces(c.boxes, small_layout()), c.pieces);
  }
}

}  // namespace
}  // namespace pc::terminal
