#include "support/cursor_pictures.h"

#include "cursor/record.h"

namespace testing_support {
namespace {

using cursor::Pixel;

Pixel pixel_of(char glyph) {
  switch (glyph) {
    case '*':
      return Pixel::white;
    case '#':
      return Pixel::black;
    case '~':
      return Pixel::inverted;
    default:
      return Pixel::screen;
  }
}

char glyph_of(Pixel pixel) {
  switch (pixel) {
    case Pixel::white:
      return '*';
    case Pixel::black:
      return '#';
    case Pixel::inverted:
      return '~';
    case Pixel::screen:
      break;
  }
  return '.';
}

template <typename Each>
void for_each_glyph(const Rows& rows, Each each) {
  for (std::size_t y = 0; y < rows.size() && y < 16; ++y) {
    for (std::size_t x = 0; x < rows[y].size() && x < 16; ++x) {
      each(cursor::Point{static_cast<int>(x), static_cast<int>(y)}, rows[y][x]);
    }
  }
}

cursor::Shape editor_cursor(const Rows& rows, int hot_spot_row, int hot_spot_column) {
  return cursor::editor_shape(grid_of(rows), {static_cast<std::int16_t>(hot_spot_column - 1),
                                              static_cast<std::int16_t>(hot_spot_row - 1)});
}

Rows all(char glyph) {
  return Rows(16, std::string(16, glyph));
}

}  // namespace

cursor::Shape shape_of(const Rows& rows, cursor::HotSpot hot_spot) {
  cursor::Shape shape;
  shape.hot_spot = hot_spot;
  for_each_glyph(rows, [&](cursor::Point point, char glyph) { shape.put(point, pixel_of(glyph)); });
  return shape;
}

cursor::Grid grid_of(const Rows& rows) {
  cursor::Grid grid;
  for_each_glyph(rows, [&](cursor::Point point, char glyph) { grid.put(point, glyph != '.'); });
  return grid;
}

std::string picture_of(const cursor::Shape& shape) {
  std::string text;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      text += glyph_of(shape.at({x, y}));
    }
    text += '\n';
  }
  return text;
}

std::string picture_of(const cursor::Grid& grid) {
  std::string text;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      text += grid.at({x, y}) ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

std::vector<NamedShape> sample_cursors() {
  return {
      {"arrow",
       editor_cursor({"#", "##", "###", "####", "#####", "######", "#######", "########",
                      "#########", "#####", "##.##", "#...##", "....##", ".....##", ".....##"},
                     1, 1)},
      {"cross", editor_cursor({".......#", ".......#", ".......#", ".......#", ".......#", "", "",
                               "#####.....######", "", "", ".......#", ".......#", ".......#",
                               ".......#", ".......#"},
                              8, 8)},
      {"ibeam", editor_cursor({"..###.###", ".....#", ".....#", ".....#", ".....#", ".....#",
                               ".....#", ".....#", ".....#", ".....#", ".....#", ".....#", ".....#",
                               ".....#", "..###.###"},
                              8, 6)},
      {"hand",
       editor_cursor({".....##", "....#..#", "....#..#", "....#..###", "....#..#..###",
                      "....#..#..#..##", ".##.#..#..#..#.#", "#..##........#.#", "#...#..........#",
                      ".#.............#", "..#............#", "..#...........#", "...#..........#",
                      "....#........#", ".....#.......#", ".....#########"},
                     1, 6)},
      {"hourglass",
       editor_cursor(
           {"################", "#..............#", ".#............#.", "..#..######..#..",
            "...#..####..#...", "....#..##..#....", ".....#....#.....", "......#..#......",
            "......#..#......", ".....#....#.....", "....#..##..#....", "...#.######.#...",
            "..#.########.#..", ".#############..", "#..............#", "################"},
           8, 8)},
  };
}

std::vector<NamedShape> edge_shapes() {
  return {
      {"empty", shape_of({})},
      {"corners", shape_of({"*..............#", "", "", "", "", "", "", "", "", "", "", "", "", "",
                            "", "~..............*"},
                           {15, 15})},
      {"all_set_by_the_editor", editor_cursor(all('#'), 16, 16)},
      {"all_inverted", shape_of(all('~'), {7, 7})},
      {"all_black", shape_of(all('#'))},
      {"all_white", shape_of(all('*'), {0, 15})},
      {"hot_spot_far_outside", shape_of({"", "", "....*#~"}, {-32768, 32767})},
      {"hot_spot_left_of_column_1", shape_of({"*#"}, {-1, -1})},
  };
}

}  // namespace testing_support
