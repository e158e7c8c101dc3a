/*
 * Keeps two stacks of whole shapes, newest at the back; a step swaps the caller's present shape
 * for the newest on one stack and saves the present on the other.
 */
#include "mouse/grid_history.h"

namespace qvmouse {

void GridHistory::start_over() {
  undo_.clear();
  redo_.clear();
}

void GridHistory::record(const EditedShape& before) {
  undo_.push_back(before);
  if (undo_.size() > steps_kept) {
    undo_.pop_front();
  }
  redo_.clear();
}

bool GridHistory::undo(EditedShape& shape) {
  if (undo_.empty()) {
    return false;
  }
  redo_.push_back(shape);
  shape = undo_.back();
  undo_.pop_back();
  return true;
}

bool GridHistory::redo(EditedShape& shape) {
  if (redo_.empty()) {
    return false;
  }
  // No trimming is needed: undo and redo only move steps between the stacks, so together they
  // never hold more than steps_kept.
  undo_.push_back(shape);
  shape = redo_.back();
  redo_.pop_back();
  return true;
}

}  // namespace qvmouse
