// How the cursor moves between the input positions of a form, and what leaving a field means.
#include <algorithm>
#include <cstdlib>

#include "display/command_text.h"
#include "display/form_runner.h"
#include "text/trim.h"

namespace display {

FormRunner::Outcome FormRunner::move(ExitLetter direction) {
  const FieldLayout* f = current_field();
  if (f == nullptr) {
    return beep();
  }
  const bool forward = direction == ExitLetter::next || direction == ExitLetter::down;
  if (f->kind == FieldKind::list) {
    return list_step(forward ? 1 : -1);
  }
  if (direction == ExitLetter::next || direction == ExitLetter::previous) {
    return move_in_order(forward ? 1 : -1);
  }
  return move_vertically(forward ? 1 : -1);
}

FormRunner::Outcome FormRunner::move_in_order(int step) {
  const FieldLayout& f = *current_field();
  if (f.kind == FieldKind::grid) {
    const int cell = form_.cursor.column + step;
    if (cell >= 1 && cell < f.width) {
      form_.cursor.column = cell;
      return std::nullopt;
    }
  }
  const std::vector<Position> all = form_.positions();
  const auto here = std::find_if(all.begin(), all.end(),
                                 [&](const Position& at) { return at.same_place(form_.cursor); });
  const auto index = static_cast<int>(here - all.begin());
  const int count = static_cast<int>(all.size());
  if (f.kind == FieldKind::grid && (index + step < 0 || index + step >= count)) {
    return beep();  // the first or the last cell: a grid does not wrap around
  }
  Position target = all[static_cast<std::size_t>((index + step + count) % count)];
  const FieldLayout& next = form_.field(target.field);
  target.column =
      next.kind == FieldKind::grid ? (step > 0 ? 1 : next.width - 1) : form_.cursor.column;
  if (next.kind == FieldKind::text || next.kind == FieldKind::number) {
    target.column = -1;  // the end of its text
  }
  return go_to(target);
}

FormRunner::Outcome FormRunner::move_vertically(int step) {
  const FieldLayout& f = *current_field();
  const int row = f.row + form_.cursor.occurrence;
  std::optional<Position> best;
  int best_row = 0;
  int best_distance = 0;
  for (const Position& at : form_.positions()) {
    const FieldLayout& other = form_.field(at.field);
    const int other_row = other.row + at.occurrence;
    if ((other_row - row) * step <= 0) {
      continue;
    }
    const int distance = std::abs(other.column - f.column);
    if (!best || std::abs(other_row - row) < std::abs(best_row - row) ||
        (other_row == best_row && distance < best_distance)) {
      best = at;
      best_row = other_row;
      best_distance = distance;
    }
  }
  if (!best) {
    return beep();
  }
  const FieldLayout& next = form_.field(best->field);
  best->column = (next.kind == FieldKind::text || next.kind == FieldKind::number)
                     ? -1
                     : std::max(1, form_.cursor.column);
  return go_to(*best);
}

FormRunner::Outcome FormRunner::list_step(int step) {
  const FieldLayout& f = *current_field();
  const int row = form_.cursor.occurrence + step;
  if (row < 0) {
    return std::string("FST");
  }
  if (row >= f.count || text::trim(form_.value(form_.cursor.field, row)).empty()) {
    return std::string("LST");
  }
  return go_to(Position{form_.cursor.field, row, 0});
}

FormRunner::Outcome FormRunner::go_to(Position target) {
  if (target.same_place(form_.cursor)) {
    if (target.column >= 0) {
      form_.cursor.column = target.column;
    }
    return std::nullopt;
  }
  const Position left = form_.cursor;
  const FieldLayout& f = form_.field(left.field);
  const bool typed_field = f.kind == FieldKind::text || f.kind == FieldKind::number;
  const bool asks_attention =
      verify_ && f.attention && typed_field && form_.value_at(left) != form_.entry_text;
  form_.enter(target);
  if (asks_attention) {
    form_.reported = left;
    return std::string("XXX");
  }
  return arrive();
}

// A spot field stands for the cell the user points at: coming to a row points at a cell of it,
// and under verification the program hears of the new row at once.
FormRunner::Outcome FormRunner::arrive() {
  const FieldLayout& f = *current_field();
  if (f.kind != FieldKind::spot) {
    return std::nullopt;
  }
  std::string& value = form_.value_at(form_.cursor);
  if (field_number(value) == 0) {
    value = std::to_string(std::max(1, form_.cursor.column));
  }
  return changed_here();
}

FormRunner::Outcome FormRunner::changed_here() {
  if (verify_ && current_field()->attention) {
    form_.reported = form_.cursor;
    return std::string("XXX");
  }
  return std::nullopt;
}

}  // namespace display
