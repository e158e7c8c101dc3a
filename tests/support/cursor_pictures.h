#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/grid.h"
#include "cursor/shape.h"

namespace cursor {
// Formats by name in test failures.
inline void PrintTo(Format format, std::ostream* out) {
  *out << format_title(format);
}
}  // namespace cursor

namespace testing_support {

// Cursors drawn as 16 rows of text in tests: "." screen shows through, "*" white, "#" black,
// "~" inverted (the glyphs of qvcursor's picture). Rows may be short: the rest shows the
// screen.
using Rows = std::vector<std::string>;

cursor::Shape shape_of(const Rows& rows, cursor::HotSpot hot_spot = {});
// A plain grid: any glyph other than "." is set.
cursor::Grid grid_of(const Rows& rows);

// The picture as 16 text rows, for comparisons that fail readably.
std::string picture_of(const cursor::Shape& shape);
std::string picture_of(const cursor::Grid& grid);

// A cursor under a name, for tables of cases.
struct NamedShape {
  std::string name;
  cursor::Shape shape;
};

// The five sample cursors, made here as the editor makes them: their grids drawn
// white, outlined by the editor's rule.
std::vector<NamedShape> sample_cursors();
// Shapes at the edges: corners, everything set, every pixel inverted, black or white, hot spots
// far outside the picture.
std::vector<NamedShape> edge_shapes();

}  // namespace testing_support
