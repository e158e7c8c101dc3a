#pragma once

#include <cstddef>
#include <deque>

#include "mouse/cursor_grid.h"
#include "mouse/screen_bits.h"

namespace qvmouse {

// What one step of the editor changes: the cells, the screen-mask bits kept beside them, and the
// hot spot the shape keeps (0 for none), which the tools move with the cells.
struct EditedShape {
  CursorGrid grid;
  KeptScreenBits screen_bits;
  std::int16_t hot_spot_row = 0;
  std::int16_t hot_spot_column = 0;
};

// The editor's undo and redo. Each toggle and each tool is one step; loading a shape starts a
// new history. The oldest steps go once more than steps_kept are held.
class GridHistory {
 public:
  static constexpr std::size_t steps_kept = 200;

  void start_over();
  // Before a change: the shape as it was. A new change forgets what could be redone.
  void record(const EditedShape& before);
  // Each puts the shape one step back (or forward) and keeps the present for the other way;
  // false when there is no such step.
  [[nodiscard]] bool undo(EditedShape& shape);
  [[nodiscard]] bool redo(EditedShape& shape);
  std::size_t undo_steps() const { return undo_.size(); }
  std::size_t redo_steps() const { return redo_.size(); }

 private:
  std::deque<EditedShape> undo_;
  std::deque<EditedShape> redo_;
};

}  // namespace qvmouse
