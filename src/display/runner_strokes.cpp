// Painting a grid with the mouse: a press on a cell marks or clears it, and every cell the
// pointer passes with the button held takes the same mark. Each cell that changes is one change
// of the grid row, reported as a toggle is, so a program that follows toggles follows strokes.
#include <cstdlib>

#include "display/form_runner.h"

namespace display {
namespace {

struct Cell {
  int row = 0;
  int column = 0;
};

// The screen cells of a straight line from `from` (left out, it was reached before) to `to`,
// each next to the one before it, so a fast move leaves no gap.
std::vector<Cell> cells_after(Cell from, Cell to) {
  std::vector<Cell> line;
  const int run = std::abs(to.column - from.column);
  const int rise = -std::abs(to.row - from.row);
  const int column_step = from.column < to.column ? 1 : -1;
  const int row_step = from.row < to.row ? 1 : -1;
  int error = run + rise;
  Cell at = from;
  while (at.row != to.row || at.column != to.column) {
    const int twice = 2 * error;
    if (twice >= rise) {
      error += rise;
      at.column += column_step;
    }
    if (twice <= run) {
      error += run;
      at.row += row_step;
    }
    line.push_back(at);
  }
  return line;
}

}  // namespace

std::optional<Position> FormRunner::grid_cell_at(int row, int column) const {
  const int form_column = column - form_.left_column() + 1;
  const std::optional<Position> at = form_.position_at(row - form_.top_row() + 1, form_column);
  if (!at) {
    return std::nullopt;
  }
  const FieldLayout& f = form_.field(at->field);
  const int cell = form_column - f.column;
  if (f.kind != FieldKind::grid || cell < 1 || cell >= f.width) {
    return std::nullopt;
  }
  return Position{at->field, at->occurrence, cell};
}

FormRunner::Outcome FormRunner::on_press(const pc::Key& key) {
  form_.stroke = Stroke{};
  const std::optional<Position> cell = grid_cell_at(key.row, key.column);
  if (!cell) {
    return key.buttons == pc::left_button ? on_click(key.row, key.column) : std::nullopt;
  }
  if (key.buttons != pc::left_button && key.buttons != pc::right_button) {
    return std::nullopt;
  }
  const bool marked = cell_marked(form_.value_at(*cell), cell->column);
  form_.stroke.button = key.buttons;
  form_.stroke.marks = key.buttons == pc::left_button && !marked;
  form_.stroke.row = key.row;
  form_.stroke.column = key.column;
  form_.stroke.waiting.push_back(*cell);
  return paint_waiting();
}

FormRunner::Outcome FormRunner::on_drag(const pc::Key& key) {
  Stroke& stroke = form_.stroke;
  if (stroke.button == 0) {
    return std::nullopt;
  }
  if ((key.buttons & stroke.button) == 0) {
    stroke.button = 0;  // its release went astray: the stroke is over
    return std::nullopt;
  }
  for (const Cell passed : cells_after({stroke.row, stroke.column}, {key.row, key.column})) {
    if (const std::optional<Position> cell = grid_cell_at(passed.row, passed.column)) {
      stroke.waiting.push_back(*cell);
    }
  }
  stroke.row = key.row;
  stroke.column = key.column;
  return paint_waiting();
}

// The cursor goes to each cell passed, so it follows the pointer; a cell that changes asks for
// the program's attention when the row does, and the rest wait for the next run.
FormRunner::Outcome FormRunner::paint_waiting() {
  Stroke& stroke = form_.stroke;
  while (!stroke.waiting.empty()) {
    const Position cell = stroke.waiting.front();
    stroke.waiting.pop_front();
    if (Outcome end = go_to(cell)) {
      return end;
    }
    std::string& text = form_.value_at(form_.cursor);
    const auto width = static_cast<std::size_t>(form_.field(cell.field).width);
    if (text.size() < width) {
      text.resize(width, ' ');
    }
    if (cell_marked(text, cell.column) == stroke.marks) {
      continue;
    }
    text[static_cast<std::size_t>(cell.column)] = stroke.marks ? '*' : ' ';
    if (Outcome end = changed_here()) {
      return end;
    }
  }
  return std::nullopt;
}

}  // namespace display
