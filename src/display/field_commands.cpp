// DISP, RECO, FIRS, CURR, SDOW and SUP: the fields of the current form.
#include <algorithm>

#include "display/command_text.h"
#include "display/interpreter.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace display {

namespace {

bool is_numeric(FieldKind kind) {
  return kind == FieldKind::number || kind == FieldKind::spot;
}

// The occurrence a command means: picked by the name ("P3"), or by the number after it for a
// field of several rows ("LIGNE, 5"); the first when neither says.
std::optional<int> occurrence_of(const FieldLayout& field, const FieldRef& ref,
                                 std::optional<int> number) {
  // A row in the name counts from 0 already and is passed on unchecked. The separate number counts
  // from 1: with three rows, 3 gives index 2, while 0 and 4 give nothing. On a field of one row
  // the name's occurrence is ignored.
  if (ref.occurrence && field.count > 1) {
    return *ref.occurrence;
  }
  const int n = number.value_or(1);
  if (n < 1 || n > field.count) {
    return std::nullopt;
  }
  return n - 1;
}

}  // namespace

Answer Interpreter::display(std::string_view arguments) {
  // The first equals sign separates field and text, so the text itself may contain more of them.
  const std::size_t equals = arguments.find('=');
  if (equals == std::string_view::npos) {
    return refuse(Refusal::bad_arguments, "expected DISP,field=text");
  }
  Answer refusal;
  const std::optional<Target> target = target_of(arguments.substr(0, equals), refusal);
  if (!target) {
    return refusal;
  }
  Form& form = *top();
  const FieldLayout& field = form.field(target->ref.field);
  // A row in the name together with a number after it would pick the row twice, so that
  // combination is refused on a field of several rows.
  const bool names_one = target->ref.occurrence && field.count > 1;
  const std::optional<int> n = names_one && target->number
                                   ? std::nullopt
                                   : occurrence_of(field, target->ref, target->number);
  if (!n) {
    return refuse(Refusal::field_unknown, "field " + field.name + " has no row " +
                                              std::to_string(target->number.value_or(0)));
  }
  std::string_view text = arguments.substr(equals + 1);
  // Blanks are dropped before the cut to the field width, so leading ones cannot push digits out
  // of a number. Text fields keep theirs.
  if (is_numeric(field.kind)) {
    text = text::trim(text);
  }
  std::string& value = form.value(target->ref.field, *n);
  value = text.substr(0, static_cast<std::size_t>(field.width));
  if (form.cursor.field == target->ref.field && form.cursor.occurrence == *n) {
    // The old column belonged to the replaced text. Typed fields are therefore entered anew with
    // -1, the value FIRS passes when no column is given; other kinds keep their column.
    const bool typed = field.kind == FieldKind::text || field.kind == FieldKind::number;
    form.enter(Position{form.cursor.field, *n, typed ? -1 : form.cursor.column});
  }
  draw_occurrence(machine_.video, form, target->ref.field, *n, colours_);
  return Answer::done();
}

Answer Interpreter::record(std::string_view arguments) {
  Answer refusal;
  const std::optional<Target> target = target_of(arguments, refusal);
  if (!target) {
    return refusal;
  }
  const Form& form = *current_form();
  const FieldLayout& field = form.field(target->ref.field);
  if (target->ref.occurrence && target->number) {
    // A column of one row: marked or not.
    const std::string& text = form.value(target->ref.field, *target->ref.occurrence);
    const int column = *target->number;
    // Columns count from 1. Outside grids a column is marked when it holds a non-blank character,
    // so in "AB C" column 3 answers N and column 4 answers Y. A column before or behind the stored
    // text answers N.
    const bool marked = field.kind == FieldKind::grid
                            ? cell_marked(text, column)
                            : column >= 1 && static_cast<std::size_t>(column) <= text.size() &&
                                  text[static_cast<std::size_t>(column - 1)] != ' ';
    return Answer::done(marked ? "Y" : "N");
  }
  const bool cursor_here = form.cursor.field == target->ref.field;
  // A list without a number answers with the chosen row's number, not its text, and with 1 while
  // the cursor is in another field.
  if (field.kind == FieldKind::list && !target->number) {
    return Answer::number(cursor_here ? form.cursor.occurrence + 1 : 1);
  }
  // Without a row in the command, the row under the cursor is read, or the first row if the cursor
  // is elsewhere.
  const bool named = target->number || (target->ref.occurrence && field.count > 1);
  const std::optional<int> n = named ? occurrence_of(field, target->ref, target->number)
                                     : (cursor_here ? form.cursor.occurrence : 0);
  if (!n) {
    return refuse(Refusal::field_unknown, "field " + field.name + " has no row " +
                                              std::to_string(target->number.value_or(0)));
  }
  const std::string& text = form.value(target->ref.field, *n);
  return is_numeric(field.kind) ? Answer::number(field_number(text)) : Answer::done(text);
}

Answer Interpreter::first(std::string_view arguments) {
  Answer refusal;
  const std::optional<Target> target = target_of(arguments, refusal);
  if (!target) {
    return refusal;
  }
  Form& form = *top();
  const FieldLayout& field = form.field(target->ref.field);
  if (!field.takes_input()) {
    return refuse(Refusal::field_unknown, "field " + field.name + " takes no input");
  }
  // Starts at the first row with column -1, which stands for no column given. What a number means
  // depends on the field: after a name that already picks a row, or on a field of one row, it is a
  // column; otherwise it picks the row.
  Position at{target->ref.field, 0, -1};
  if (target->ref.occurrence && field.count > 1) {
    at.occurrence = *target->ref.occurrence;  // "L5" or "P3": the number is a column
    at.column = target->number.value_or(-1);
  } else if (field.count > 1) {
    const std::optional<int> n = occurrence_of(field, target->ref, target->number);
    if (!n) {
      return refuse(Refusal::field_unknown, "field " + field.name + " has no row " +
                                                std::to_string(target->number.value_or(0)));
    }
    at.occurrence = *n;
  } else {
    at.column = target->number.value_or(-1);
  }
  // Commands count typed columns from 1, the cursor from 0. The result may stand just behind the
  // text but no further: column 9 on "ABC" becomes 3. A given 0 becomes -1, the same as no column.
  if (at.column >= 0 && (field.kind == FieldKind::text || field.kind == FieldKind::number)) {
    at.column = std::min(at.column - 1, static_cast<int>(form.value_at(at).size()));
  }
  form.enter(at);
  // CURR prefers the reported position to the cursor, so an old one left here would hide the place
  // just set.
  form.reported.reset();
  redraw();
  return Answer::done();
}

Answer Interpreter::current(std::string_view) {
  const Form* form = current_form();
  if (form == nullptr) {
    return refuse(Refusal::no_form, "no form is current (USE one first)");
  }
  const Position at = form->reported.value_or(form->cursor);
  if (at.field < 0) {
    return Answer::current("", 0);
  }
  const FieldKind kind = form->field(at.field).kind;
  const bool typed = kind == FieldKind::text || kind == FieldKind::number;
  const int width = form->field(at.field).width;
  // Turns the cursor column back into the command's count. A cursor behind the last character of a
  // full field is reported on that character: column 10 at width 10 answers 10. A list answers 1,
  // and grid and spot columns already count from 1.
  const int column =
      typed ? std::min(at.column, width - 1) + 1 : (kind == FieldKind::list ? 1 : at.column);
  return Answer::current(form->occurrence_name(at.field, at.occurrence), column);
}

Answer Interpreter::scroll_down(std::string_view arguments) {
  return shift(arguments, 1);
}

Answer Interpreter::scroll_up(std::string_view arguments) {
  return shift(arguments, -1);
}

// Moves the texts of a field's rows by one row; the row that comes free is emptied.
Answer Interpreter::shift(std::string_view arguments, int step) {
  Answer refusal;
  const std::optional<Target> target = target_of(arguments, refusal);
  if (!target) {
    return refusal;
  }
  // The whole field moves, whichever row the argument names, and the cursor stays where it is.
  Form& form = *top();
  const int index = target->ref.field;
  const int count = form.field(index).count;
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    rows.push_back(form.value(index, n));
  }
  // Rows A, B, C rotate to C, A, B going down, and the first is then cleared, leaving an empty
  // row, A, B. Going up gives B, C and an empty row. A field of one row is simply emptied.
  if (step > 0) {
    std::rotate(rows.rbegin(), rows.rbegin() + 1, rows.rend());
    rows.front().clear();
  } else {
    std::rotate(rows.begin(), rows.begin() + 1, rows.end());
    rows.back().clear();
  }
  for (int n = 0; n < count; ++n) {
    form.value(index, n) = rows[static_cast<std::size_t>(n)];
  }
  redraw();
  return Answer::done();
}

}  // namespace display
