// The editor's grid tools on the built-in display manager: each key against the grid it makes,
// undo and redo, what is saved afterwards and what the screen shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mouse/utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;
using mouse_testing::Cells;
using mouse_testing::grid_of;

Cells cells_of(const qvmouse::CursorGrid& grid) {
  Cells cells;
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= 16; ++column) {
      if (grid.cell(row, column) != 0) {
        cells.emplace_back(row, column);
      }
    }
  }
  return cells;
}

// An L in the top left corner, its hot spot on the top cell.
const Cells ell = {{1, 1}, {2, 1}, {3, 1}, {3, 2}};

std::vector<std::uint8_t> record_of(const Cells& cells, std::int16_t column, std::int16_t row) {
  return mouse_testing::record_bytes(grid_of(cells), column, row);
}

// Opens ELL.M in the editor, then the keys; the run ends waiting for more.
void edit(BuiltInUtility& run, const std::string& keys) {
  run.pc.drive_c.write("ELL.M", record_of(ell, 1, 1));
  run.script_keys(R"(TAB "ELL" F10 )" + keys);
  const mouse_testing::RunOutcome outcome = run.run();
  ASSERT_TRUE(outcome.exhausted) << outcome.message;
}

struct ToolCase {
  std::string name;
  std::string keys;
  Cells cells;
};

void PrintTo(const ToolCase& c, std::ostream* out) {
  *out << c.name;
}

class GridTool : public testing::TestWithParam<ToolCase> {};

TEST_P(GridTool, MakesItsGridAndShowsIt) {
  const ToolCase& c = GetParam();
  BuiltInUtility run;
  edit(run, c.keys);
  EXPECT_EQ(cells_of(run.utility.grid), c.cells);
  // The rows on the screen are drawn again from the new grid.
  for (int row = 1; row <= 16; ++row) {
    std::string text = "\u251c";
    for (int column = 1; column <= 16; ++column) {
      text += run.utility.grid.cell(row, column) != 0 ? "*" : " ";
    }
    EXPECT_NE(run.pc.screen_text().find(text), std::string::npos) << "row " << row << "\n"
                                                                  << run.pc.screen_text();
  }
}

std::vector<std::pair<int, int>> all_but_ell() {
  Cells cells;
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= 16; ++column) {
      if (std::find(ell.begin(), ell.end(), std::pair{row, column}) == ell.end()) {
        cells.emplace_back(row, column);
      }
    }
  }
  return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridTool,
    testing::Values(ToolCase{"Clear", "F2", {}}, ToolCase{"Invert", "F3", all_but_ell()},
                    ToolCase{"InvertTwice", "F3 F3", ell},
                    ToolCase{"FlipLeftRight", "F4", {{1, 16}, {2, 16}, {3, 15}, {3, 16}}},
                    ToolCase{"FlipTopBottom", "F5", {{14, 1}, {14, 2}, {15, 1}, {16, 1}}},
                    ToolCase{"TurnRight", "F6", {{1, 14}, {1, 15}, {1, 16}, {2, 14}}},
                    ToolCase{"TurnFourTimes", "F6 F6 F6 F6", ell},
                    ToolCase{"ShiftRight", "S-RIGHT", {{1, 2}, {2, 2}, {3, 2}, {3, 3}}},
                    ToolCase{"ShiftDown", "S-DOWN", {{2, 1}, {3, 1}, {4, 1}, {4, 2}}},
                    ToolCase{"ShiftLeftDropsColumnOne", "S-LEFT", {{3, 1}}},
                    ToolCase{"ShiftUpDropsRowOne", "S-UP", {{1, 1}, {2, 1}, {2, 2}}},
                    ToolCase{"ShiftOutAndBackLosesWhatFellOff", "S-LEFT S-RIGHT", {{3, 2}}},
                    ToolCase{"UndoAfterAShiftGetsTheCellsBack", "S-LEFT F7", ell},
                    ToolCase{"TabIsNoTool", "TAB", ell}),
    [](const testing::TestParamInfo<ToolCase>& info) { return info.param.name; });

TEST(GridTools, UndoBackToTheStartAndRedoToTheEnd) {
  BuiltInUtility run;
  const std::string changes = "F4 F5 SPACE S-RIGHT";  // the Space toggles a cell: one step too
  edit(run, changes);
  const Cells end = cells_of(run.utility.grid);

  BuiltInUtility undone;
  edit(undone, changes + " F7 F7 F7 F7");
  EXPECT_EQ(cells_of(undone.utility.grid), ell);

  BuiltInUtility past_start;
  edit(past_start, changes + " F7 F7 F7 F7 F7");
  EXPECT_EQ(cells_of(past_start.utility.grid), ell);
  EXPECT_NE(past_start.pc.screen_text().find("NOTHING TO UNDO"), std::string::npos);

  BuiltInUtility redone;
  edit(redone, changes + " F7 F7 F7 F7 F8 F8 F8 F8");
  EXPECT_EQ(cells_of(redone.utility.grid), end);

  BuiltInUtility past_end;
  edit(past_end, changes + " F7 F8 F8");
  EXPECT_NE(past_end.pc.screen_text().find("NOTHING TO REDO"), std::string::npos);
}

TEST(GridTools, ANewChangeAfterUndoCannotBeRedoneOver) {
  BuiltInUtility run;
  edit(run, "F4 F7 F5 F8");
  EXPECT_EQ(cells_of(run.utility.grid), (Cells{{14, 1}, {14, 2}, {15, 1}, {16, 1}}));
  EXPECT_NE(run.pc.screen_text().find("NOTHING TO REDO"), std::string::npos);
}

// The saved record of a flipped shape is that of the flipped grid saved directly; the hot spot
// went with the flip, so Enter twice keeps it where the cell went.
TEST(GridTools, AFlippedShapeSavesAsTheFlippedGridWithItsHotSpot) {
  BuiltInUtility run;
  edit(run, "F4 RET RET RET");
  EXPECT_EQ(run.pc.drive_c.read("ELL.M"), record_of({{1, 16}, {2, 16}, {3, 15}, {3, 16}}, 16, 1));
}

TEST(GridTools, UndoingEveryChangeLeavesWithoutTheQuestion) {
  BuiltInUtility run;
  edit(run, "F6 F7 ESC");
  EXPECT_NE(run.pc.screen_text().find("MOUSE CURSOR EDITOR"), std::string::npos)
      << run.pc.screen_text();
}

// In a graphics display mode the preview is drawn again too: display mode 5, one pixel a cell.
TEST(GridTools, ThePreviewIsDrawnAgain) {
  BuiltInUtility run;
  run.pc.drive_c.write("ELL.M", record_of(ell, 1, 1));
  run.script_keys(R"(TAB "ELL" TAB "5" F10 F4)");
  ASSERT_TRUE(run.run().exhausted);
  const qvmouse::UtilityState& state = run.utility.state;
  const pc::Video& video = run.pc.machine.video;
  EXPECT_EQ(video.pixel(state.origin_x + 1, state.origin_y + 1), 0) << "cell 1,1 cleared";
  EXPECT_EQ(video.pixel(state.origin_x + 16, state.origin_y + 1), 7) << "cell 1,16 set";
  EXPECT_EQ(video.pixel(state.origin_x + 15, state.origin_y + 3), 7) << "cell 3,15 set";
}

}  // namespace
