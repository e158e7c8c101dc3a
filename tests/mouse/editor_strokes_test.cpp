// Painting the grid with the mouse in the editor, on the built-in display manager: what a
// stroke leaves in the grid and the preview, and that one stroke is one step of undo.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mouse/utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;
using mouse_testing::Cells;
using mouse_testing::grid_of;

// In display mode 3 (a 40-column screen) grid row r is screen row r + 2 and cell c screen
// column 4 + c.
std::string at(int row, int cell) {
  return std::to_string(row + 2) + " " + std::to_string(4 + cell);
}

struct StrokeCase {
  std::string name;
  std::string keys;  // typed in the editor of a new shape
  Cells cells;       // the grid afterwards
  Cells undone;      // after one F7 more
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const StrokeCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorStroke : public testing::TestWithParam<StrokeCase> {};

TEST_P(EditorStroke, PaintsTheGridAndUndoesAsOneStep) {
  const StrokeCase& c = GetParam();
  for (const bool undo : {false, true}) {
    BuiltInUtility run;
    run.script_keys("F10 " + c.keys + (undo ? " F7" : ""));
    const mouse_testing::RunOutcome outcome = run.run();
    ASSERT_NE(outcome.message.find("has no keys left"), std::string::npos) << outcome.message;
    EXPECT_EQ(run.utility.grid.elements, grid_of(undo ? c.undone : c.cells).elements)
        << (undo ? "after F7" : "the stroke") << "\n"
        << run.pc.screen_text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditorStroke,
    testing::Values(StrokeCase{"DiagonalDrag",
                               "PRESS " + at(2, 2) + " DRAG " + at(5, 5) + " RELEASE",
                               {{2, 2}, {3, 3}, {4, 4}, {5, 5}},
                               {}},
                    StrokeCase{"TwoStrokesAreTwoSteps",
                               "PRESS " + at(1, 1) + " DRAG " + at(1, 3) + " RELEASE PRESS " +
                                   at(3, 1) + " DRAG " + at(3, 2) + " RELEASE",
                               {{1, 1}, {1, 2}, {1, 3}, {3, 1}, {3, 2}},
                               {{1, 1}, {1, 2}, {1, 3}}},
                    StrokeCase{"RightDragClearsAlongItsPath",
                               "PRESS " + at(4, 1) + " DRAG " + at(4, 6) + " RELEASE PRESS RIGHT " +
                                   at(4, 2) + " DRAG " + at(4, 4) + " RELEASE",
                               {{4, 1}, {4, 5}, {4, 6}},
                               {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}}},
                    StrokeCase{"SpaceAfterAStrokeIsAStepOfItsOwn",
                               "PRESS " + at(1, 1) + " DRAG " + at(1, 2) + " RELEASE SPACE",
                               {{1, 1}},
                               {{1, 1}, {1, 2}}},
                    StrokeCase{"AToolInsideAStrokeSplitsIt",
                               "PRESS " + at(1, 1) + " DRAG " + at(1, 2) + " F4 DRAG " + at(1, 3) +
                                   " RELEASE",
                               {{1, 3}, {1, 15}, {1, 16}},
                               {{1, 15}, {1, 16}}},
                    StrokeCase{"ClicksAreStepsOfTheirOwn",
                               "CLICK " + at(6, 6) + " CLICK " + at(6, 7),
                               {{6, 6}, {6, 7}},
                               {{6, 6}}}),
    [](const testing::TestParamInfo<StrokeCase>& info) { return info.param.name; });

// The preview follows a stroke cell by cell (display mode 3: a pixel for two cells).
TEST(EditorStroke, ThePreviewShowsThePaintedCells) {
  BuiltInUtility run;
  run.script_keys("F10 PRESS " + at(1, 1) + " DRAG " + at(1, 4) + " RELEASE");
  ASSERT_TRUE(run.run().exhausted);
  EXPECT_EQ(run.pc.machine.video.pixel(268, 128), 3) << "cells 1 and 2";
  EXPECT_EQ(run.pc.machine.video.pixel(269, 128), 3) << "cells 3 and 4";
  EXPECT_EQ(run.pc.machine.video.pixel(270, 128), 0);
}

}  // namespace
