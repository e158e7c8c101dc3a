#pragma once

#include <cstddef>
#include <deque>

#include "mouse/utility.h"

namespace qvmouse {

// The editor's undo and redo. Each toggle and each tool is one step; loading a shape starts a
// new history. The oldest steps go once more than steps_kept are held.
class GridHistory {
 public:
  static constexpr std::size_t steps_kept = 200;

  void start_over();
  // Before a change: the grid as it was. A new change forgets what could be redone.
  void record(const CursorGrid& before);
  // Each puts the grid one step back (or forward) and keeps the present for the other way;
  // false when there is no such step.
  bool undo(CursorGrid& grid);
  bool redo(CursorGrid& grid);
  std::size_t undo_steps() const { return undo_.size(); }
  std::size_t redo_steps() const { return redo_.size(); }

 private:
  std::deque<CursorGrid> undo_;
  std::deque<CursorGrid> redo_;
};

}  // namespace qvmouse
