/*
 * Checks the arithmetic that places an emulated screen in a window, and the way back from a window
 * point to a screen pixel. Both work on plain numbers, so no window is opened.
 */
#include "pc/window/window_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pc::window::layout_in;
using pc::window::ScreenPoint;
using pc::window::WindowLayout;

// The expected layout lists scale, line repeat, left and top margin, then the drawn width and
// height.
struct LayoutCase {
  std::string name;
  int window_width_px = 0;
  int window_height_px = 0;
  int screen_width_px = 0;
  int screen_height_px = 0;
  int line_repeat = 1;
  WindowLayout expected;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

// The instantiation's prefix names this suite Windows/Layout, which keeps it apart from the plain
// Layout test below.
class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, TakesTheLargestWholeScaleThatFitsAndCentres) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(layout_in(c.window_width_px, c.window_height_px, c.screen_width_px, c.screen_height_px,
                      c.line_repeat),
            c.expected);
}

// HeightDecides: 2000 / 320 allows 6 but 1000 / (200 * 2) only 2, so the scale is 2 and the left
// margin (2000 - 640) / 2 = 680. An odd remainder rounds down: (1279 - 640) / 2 = 319. A window
// too small would give scale 0 and negative margins; they stop at 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Windows, Layout,
    testing::Values(
        LayoutCase{"ExactFitAtTwo", 1280, 800, 640, 400, 1, {2, 1, 0, 0, 1280, 800}},
        LayoutCase{"ShortModeLinesTwiceCentred", 1300, 900, 640, 200, 2, {2, 2, 10, 50, 1280, 800}},
        LayoutCase{"HeightDecides", 2000, 1000, 320, 200, 2, {2, 2, 680, 100, 640, 800}},
        LayoutCase{"OnePixelShortOfTwo", 1279, 960, 640, 480, 1, {1, 1, 319, 240, 640, 480}},
        LayoutCase{"HerculesAsItIs", 1440, 696, 720, 348, 1, {2, 1, 0, 0, 1440, 696}},
        LayoutCase{"TooSmallStaysAtOneInTheCorner", 300, 200, 640, 480, 1, {1, 1, 0, 0, 640, 480}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(Layout, WindowPointsMapToTheScreenPixelUnderThem) {
  const WindowLayout layout = layout_in(1300, 900, 640, 200, 2);  // scale 2, 10/50 margins
  struct Case {
    int x = 0;
    int y = 0;
    std::optional<ScreenPoint> expected;
  };
  // A block is 2 wide and 4 high, so 13,53 gives (13 - 10) / 2 = 1 and (53 - 50) / 4 = 0. At x = 9
  // the offset is -1, which division would round to column 0, so the margin needs a test of its
  // own.
  for (const Case& c : {Case{10, 50, ScreenPoint{0, 0}}, Case{13, 53, ScreenPoint{1, 0}},
                        Case{11, 54, ScreenPoint{0, 1}}, Case{1289, 849, ScreenPoint{639, 199}},
                        Case{9, 50, std::nullopt}, Case{10, 49, std::nullopt},
                        Case{1290, 849, std::nullopt}, Case{1289, 850, std::nullopt}}) {
    EXPECT_EQ(pc::window::screen_point_at(layout, c.x, c.y), c.expected)
        << "at " << c.x << "," << c.y;
  }
}

}  // namespace
