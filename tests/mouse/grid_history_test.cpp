/*
 * Checks the undo and redo history with shapes that each carry a number, so that a wrong step
 * shows up as a wrong number. The history is given the shape as it was before a change; undo and
 * redo then replace the caller's current shape, or return false when there is no step left.
 */
#include "mouse/grid_history.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qvmouse::EditedShape;
using qvmouse::GridHistory;

// Grid n has cells 1 to n of row 1 set.
EditedShape grid_number(int n) {
  EditedShape shape;
  for (int column = 1; column <= n; ++column) {
    shape.grid.cell(1, column) = 1;
  }
  shape.hot_spot_row = static_cast<std::int16_t>(n);
  return shape;
}

int number_of(const EditedShape& shape) {
  int n = 0;
  while (n < 16 && shape.grid.cell(1, n + 1) == 1) {
    ++n;
  }
  EXPECT_EQ(shape.hot_spot_row, n) << "the hot spot goes back and forth with the cells";
  return n;
}

// Makes the changes 0 -> 1 -> ... -> steps, each recorded as the editor records it.
EditedShape changes(GridHistory& history, int steps) {
  EditedShape grid = grid_number(0);
  for (int n = 1; n <= steps; ++n) {
    history.record(grid);
    // A row has 16 cells, so the numbers run from 0 to 16 and start again: change 16 gives shape
    // 16, change 17 gives shape 0.
    grid = grid_number(n % 17);
  }
  return grid;
}

TEST(GridHistory, UndoBackToTheStartAndRedoToTheEnd) {
  GridHistory history;
  EditedShape grid = changes(history, 12);
  for (int n = 11; n >= 0; --n) {
    ASSERT_TRUE(history.undo(grid));
    EXPECT_EQ(number_of(grid), n);
  }
  EXPECT_FALSE(history.undo(grid)) << "nothing before the start";
  EXPECT_EQ(number_of(grid), 0);
  for (int n = 1; n <= 12; ++n) {
    ASSERT_TRUE(history.redo(grid));
    EXPECT_EQ(number_of(grid), n);
  }
  EXPECT_FALSE(history.redo(grid)) << "nothing after the end";
}

TEST(GridHistory, ANewChangeForgetsWhatCouldBeRedone) {
  GridHistory history;
  EditedShape grid = changes(history, 5);
  ASSERT_TRUE(history.undo(grid));
  ASSERT_TRUE(history.undo(grid));
  // Two undos lead from 5 back to 3, so it is shape 3 that is recorded here and that the undo
  // after the change to 9 has to return.
  history.record(grid);
  grid = grid_number(9);
  EXPECT_EQ(history.redo_steps(), 0U);
  EXPECT_FALSE(history.redo(grid));
  ASSERT_TRUE(history.undo(grid));
  EXPECT_EQ(number_of(grid), 3);
}

TEST(GridHistory, KeepsAtLeastAHundredStepsAndDropsTheOldest) {
  GridHistory history;
  EditedShape grid = changes(history, static_cast<int>(GridHistory::steps_kept) + 30);
  EXPECT_GE(GridHistory::steps_kept, 100U);
  EXPECT_EQ(history.undo_steps(), GridHistory::steps_kept);
  int undone = 0;
  while (history.undo(grid)) {
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(GridHistory::steps_kept));
  // With 30 changes more than are kept, the oldest state still within reach is the one after
  // change 30, which is shape 13.
  EXPECT_EQ(number_of(grid), 30 % 17) << "the state 200 steps back";
}

TEST(GridHistory, StartingOverForgetsEverything) {
  GridHistory history;
  EditedShape grid = changes(history, 4);
  ASSERT_TRUE(history.undo(grid));
  history.start_over();
  EXPECT_FALSE(history.undo(grid));
  EXPECT_FALSE(history.redo(grid));
}

}  // namespace
