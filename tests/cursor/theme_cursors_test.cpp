// Real pointers of Debian's cursor themes (dmz-cursor-theme, adwaita-icon-theme), 24 x 24 and
// larger, reduced by --fit: the hot spot lands on the tip of a pointer and in the middle of the
// others. Skips where a theme is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "support/run_tool.h"

namespace {

namespace fs = std::filesystem;
using cursor::Pixel;

// Reads installed theme cursors and checks that reducing them keeps the hot spot where a user
// expects it. Each file must first be refused without fit, then read with it; the reduced hot spot
// is compared with the table's numbers and then with the bounds of the drawn pixels, by a rule
// that depends on the kind of pointer. The two checks back each other: the numbers catch a shift
// of one pixel, the bounds show that the numbers themselves make sense.
enum class HotSpotAt { tip, middle };

struct ThemeCursor {
  std::string theme;
  std::string name;
  cursor::HotSpot hot_spot;
  HotSpotAt at;
};

// GoogleTest finds this by the argument's type and uses it to name the case in its messages.
void PrintTo(const ThemeCursor& c, std::ostream* out) {
  *out << c.theme << "/" << c.name;
}

// The drawn pixels' bounds: left, top, right, bottom.
std::array<int, 4> bounds_of(const cursor::Shape& shape) {
  // Starts beyond the opposite edges, so the first drawn pixel replaces all four values.
  std::array<int, 4> bounds{16, 16, -1, -1};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (shape.at({x, y}) != Pixel::screen) {
        bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                  std::max(bounds[3], y)};
      }
    }
  }
  return bounds;
}

class ThemeCursors : public testing::TestWithParam<ThemeCursor> {};

TEST_P(ThemeCursors, ReduceWithTheHotSpotOnTheTipOrInTheMiddle) {
  const ThemeCursor& c = GetParam();
  fs::path file = fs::path("/usr/share/icons") / c.theme / "cursors" / c.name;
  SKIP_WITHOUT(fs::exists(file),
               "no " + file.string() + " (packages dmz-cursor-theme, adwaita-icon-theme)");
  std::ifstream in(file, std::ios::binary);
  // The stream buffer iterators take each byte as it is; formatted reading would skip bytes that
  // look like white space.
  cursor::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(cursor::read_cursor(bytes).error.find("(--fit reduces it)"), std::string::npos)
      << "refused without --fit";
  cursor::Reading reading = cursor::read_cursor(bytes, {.fit = true});
  ASSERT_TRUE(reading.ok()) << reading.error;
  EXPECT_EQ(reading.shape.hot_spot, c.hot_spot);
  auto [left, top, right, bottom] = bounds_of(reading.shape);
  const cursor::HotSpot& hot = reading.shape.hot_spot;
  if (c.at == HotSpotAt::tip) {
    EXPECT_NE(reading.shape.at({hot.x, hot.y}), Pixel::screen) << "on the pointer";
    // Rows count downwards, so the tip may lie in the first or second drawn row.
    EXPECT_LE(hot.y, top + 1) << "at its top";
  } else {
    // Twice the hot spot against the sum of the edges avoids halving an odd sum. With edges 3 and
    // 12, a hot spot at 7 gives |14 - 15| = 1 and passes, one at 6 gives 3 and fails.
    EXPECT_LE(std::abs(2 * hot.x - (left + right)), 2) << "in the middle, across";
    EXPECT_LE(std::abs(2 * hot.y - (top + bottom)), 2) << "in the middle, down";
  }
  // Shapes, not specks: each fills a fair part of the picture.
  EXPECT_GE((right - left + 1) * (bottom - top + 1), 40);
}

INSTANTIATE_TEST_SUITE_P(
    DebianThemes, ThemeCursors,
    testing::Values(ThemeCursor{"DMZ-White", "left_ptr", {4, 2}, HotSpotAt::tip},
                    ThemeCursor{"DMZ-White", "hand2", {6, 3}, HotSpotAt::tip},
                    ThemeCursor{"DMZ-White", "xterm", {7, 7}, HotSpotAt::middle},
                    ThemeCursor{"DMZ-White", "watch", {8, 8}, HotSpotAt::middle},
                    ThemeCursor{"DMZ-White", "crosshair", {7, 7}, HotSpotAt::middle},
                    ThemeCursor{"DMZ-Black", "left_ptr", {4, 2}, HotSpotAt::tip},
                    ThemeCursor{"Adwaita", "left_ptr", {2, 2}, HotSpotAt::tip},
                    ThemeCursor{"Adwaita", "hand2", {5, 3}, HotSpotAt::tip},
                    ThemeCursor{"Adwaita", "xterm", {7, 8}, HotSpotAt::middle},
                    ThemeCursor{"Adwaita", "watch", {7, 7}, HotSpotAt::middle},
                    ThemeCursor{"Adwaita", "crosshair", {7, 7}, HotSpotAt::middle}),
    [](const testing::TestParamInfo<ThemeCursor>& info) {
      // GoogleTest allows only letters, digits and underscores in a case's name, so DMZ-White
      // becomes DMZ_White.
      std::string name = info.param.theme + "_" + info.param.name;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

}  // namespace
