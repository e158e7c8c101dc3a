#include "mouse/grid_history.h"

namespace qvmouse {

void GridHistory::start_over() {
  undo_.clear();
  redo_.clear();
}

void GridHistory::record(const CursorGrid& before) {
  undo_.push_back(before);
  if (undo_.size() > steps_kept) {
    undo_.pop_front();
  }
  redo_.clear();
}

bool GridHistory::undo(CursorGrid& grid) {
  if (undo_.empty()) {
    return false;
  }
  redo_.push_back(grid);
  grid = undo_.back();
  undo_.pop_back();
  return true;
}

bool GridHistory::redo(CursorGrid& grid) {
  if (redo_.empty()) {
    return false;
  }
  undo_.push_back(grid);
  grid = redo_.back();
  redo_.pop_back();
  return true;
}

}  // namespace qvmouse
