/*
 * Draws forms into the text cells of the screen and keeps what they or a message cover. A form is
 * painted in layers, picture first, then the field rows, then the spot pointer, and DISP can
 * repaint one row without the rest. Form rows and columns count from 1 and are turned into screen
 * positions in one helper, while occurrences count from 0. Saved screens and message cells must be
 * put back on a screen of the same size.
 */
#include "display/drawing.h"

#include <algorithm>
#include <string>

namespace display {

Colours normal_colours() {
  return Colours{};
}

Colours monochrome_colours() {
  Colours mono;
  // Only the two message colours differ from the normal set; both become reverse video, which does
  // not depend on colour.
  mono.error = 0x70;
  mono.info = 0x70;
  return mono;
}

namespace {

// Returns exactly width characters, so a shorter new text also wipes the rest of the old one: "AB"
// at width 4 becomes "AB" and two blanks. The width must not be negative, because the cast would
// make it huge.
std::string padded(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

void put(pc::Video& video, const Form& form, int form_row, int form_column, std::string_view text,
         std::uint8_t attribute) {
  // Both systems start at 1, hence the subtraction: form row 1 of a form whose top row is 5 lands
  // on screen row 5.
  video.put_text(form.top_row() + form_row - 1, form.left_column() + form_column - 1, text,
                 attribute);
}

void draw_grid_row(pc::Video& video, const Form& form, int index, int n, const Colours& colours) {
  const FieldLayout& f = form.field(index);
  const std::string text = padded(form.value(index, n), f.width);
  // The first character of a grid row is its label and keeps the picture colour. The cells begin
  // at offset 1 and are drawn singly so that the one under the cursor can have its own colour.
  put(video, form, f.row + n, f.column, text.substr(0, 1), colours.picture);
  for (int cell = 1; cell < f.width; ++cell) {
    const bool here =
        form.cursor.field == index && form.cursor.occurrence == n && form.cursor.column == cell;
    put(video, form, f.row + n, f.column + cell, text.substr(static_cast<std::size_t>(cell), 1),
        here ? colours.bar : colours.input);
  }
}

}  // namespace

void draw_occurrence(pc::Video& video, const Form& form, int index, int n, const Colours& colours) {
  const FieldLayout& f = form.field(index);
  const std::string& value = form.value(index, n);
  switch (f.kind) {
    case FieldKind::grid:
      draw_grid_row(video, form, index, n, colours);
      return;
    case FieldKind::spot: {
      // Zero shows as an empty field. Other numbers are set to the right: 7 at width 3 gets two
      // blanks in front, while 1234 loses its last digit.
      const int number = field_number(value);
      const std::string shown = number == 0 ? std::string() : std::to_string(number);
      const std::string right = std::string(
          static_cast<std::size_t>(std::max(0, f.width - static_cast<int>(shown.size()))), ' ');
      put(video, form, f.row + n, f.column, padded(right + shown, f.width), colours.input);
      return;
    }
    case FieldKind::list: {
      const bool here = form.cursor.field == index && form.cursor.occurrence == n;
      put(video, form, f.row + n, f.column, padded(value, f.width),
          here ? colours.input : colours.picture);
      return;
    }
    case FieldKind::show: {
      // A preview frame has nothing to frame in text mode.
      const bool hidden = f.graphics_only && !video.mode().graphics;
      // The hidden field is still drawn, as blanks, so that text from an earlier drawing does not
      // stay behind.
      put(video, form, f.row + n, f.column, padded(hidden ? std::string() : value, f.width),
          colours.picture);
      return;
    }
    case FieldKind::text:
    case FieldKind::number:
      put(video, form, f.row + n, f.column, padded(value, f.width), colours.input);
      return;
  }
}

namespace {

// In a spot field the cursor points at a cell of the row it stands on.
void draw_spot_pointer(pc::Video& video, const Form& form, const Colours& colours) {
  if (form.cursor.field < 0 || form.field(form.cursor.field).kind != FieldKind::spot) {
    return;
  }
  const FieldLayout& spot = form.field(form.cursor.field);
  const auto over = form.find(spot.over);
  if (!over) {
    return;
  }
  const FieldLayout& row_field = form.field(over->field);
  // Offset 0 holds the row's label, so the pointer starts at 1. The clamp needs a row at least two
  // characters wide.
  const int cell = std::clamp(form.cursor.column, 1, row_field.width - 1);
  const std::string text = padded(form.value(over->field, form.cursor.occurrence), row_field.width);
  put(video, form, row_field.row + form.cursor.occurrence, row_field.column + cell,
      text.substr(static_cast<std::size_t>(cell), 1), colours.bar);
}

}  // namespace

void draw_form(pc::Video& video, const Form& form, const Colours& colours) {
  const FormLayout& layout = form.layout();
  for (int row = 0; row < layout.height; ++row) {
    put(video, form, row + 1, 1, layout.picture[static_cast<std::size_t>(row)], colours.picture);
  }
  for (int index = 0; index < static_cast<int>(layout.fields.size()); ++index) {
    for (int n = 0; n < form.field(index).count; ++n) {
      draw_occurrence(video, form, index, n, colours);
    }
  }
  // Comes last because it recolours one cell of a row that the loop above has just drawn.
  draw_spot_pointer(video, form, colours);
}

void blank_form_area(pc::Video& video, const Form& form) {
  const std::string blanks(static_cast<std::size_t>(form.layout().width), ' ');
  for (int row = 1; row <= form.layout().height; ++row) {
    put(video, form, row, 1, blanks, 0x07);
  }
}

std::pair<int, int> cursor_cell(const Form& form) {
  const Position& at = form.cursor;
  if (at.field < 0) {
    return {form.top_row(), form.left_column()};
  }
  const FieldLayout& f = form.field(at.field);
  int row = f.row + at.occurrence;
  int column = f.column;
  if (f.kind == FieldKind::text || f.kind == FieldKind::number) {
    // After the last character of a full field the cursor column equals the width. It is shown on
    // the last cell instead of outside the field: column 10 at width 10 gives offset 9.
    column += std::clamp(at.column, 0, f.width - 1);
  } else if (f.kind == FieldKind::grid) {
    column += std::clamp(at.column, 1, f.width - 1);
  } else if (f.kind == FieldKind::spot) {
    // A spot's cursor appears on the row it points at. If that row cannot be found, the position
    // stays at the spot field itself.
    if (const auto over = form.find(f.over)) {
      const FieldLayout& row_field = form.field(over->field);
      row = row_field.row + at.occurrence;
      column = row_field.column + std::clamp(at.column, 1, row_field.width - 1);
    }
  }
  return {form.top_row() + row - 1, form.left_column() + column - 1};
}

void place_text_cursor(pc::Video& video, const Form& form) {
  if (form.cursor.field < 0) {
    video.show_cursor(false);  // a form with nothing to type into shows no cursor
    return;
  }
  const auto [row, column] = cursor_cell(form);
  // The cursor is shown only if the position was accepted, so a form lying partly off the screen
  // does not turn it on at a wrong place.
  if (video.locate(row, column) == 0) {
    video.show_cursor(true);
  }
}

SavedScreen save_screen(const pc::Video& video) {
  SavedScreen saved{video.rows(), video.columns(), {}};
  saved.cells.reserve(static_cast<std::size_t>(saved.rows) *
                      static_cast<std::size_t>(saved.columns));
  // Cells are stored row by row, and restore_screen reads them back with one running index, so
  // both loops must keep the same order.
  for (int row = 1; row <= saved.rows; ++row) {
    for (int column = 1; column <= saved.columns; ++column) {
      saved.cells.push_back(video.cell(row, column));
    }
  }
  return saved;
}

void restore_screen(pc::Video& video, const SavedScreen& saved) {
  std::size_t at = 0;
  for (int row = 1; row <= saved.rows; ++row) {
    for (int column = 1; column <= saved.columns; ++column) {
      video.put_cell(row, column, saved.cells[at++]);
    }
  }
}

void MessageLine::show(pc::Video& video, std::string_view text, int left_column, int width,
                       std::uint8_t attribute) {
  // The old message has to go first. Otherwise its own cells would be recorded as the covered
  // content and would come back when the new one is dismissed.
  if (shown_) {
    dismiss(video);
  }
  const int columns = video.columns();
  std::string line(1, ' ');  // appended, not " " + text: see describe_key (g++ -Wrestrict)
  line += text;
  const int length = static_cast<int>(line.size());
  left_column = std::clamp(left_column, 1, columns);
  // Keeps the line inside the screen: left column 70 and width 20 on 80 columns leave a width of
  // 11.
  width = std::clamp(width, 1, columns - left_column + 1);
  if (length > width) {
    left_column = 1;
    width = columns;
  }
  if (length <= width) {
    draw_row(video, video.rows(), left_column, width, line, attribute);
  } else {
    // Two rows, broken at the last blank that lets the first one fit.
    std::size_t cut = line.rfind(' ', static_cast<std::size_t>(width));
    if (cut == 0 || cut == std::string::npos) {
      cut = static_cast<std::size_t>(width);
    }
    draw_row(video, video.rows() - 1, 1, width, line.substr(0, cut), attribute);
    draw_row(video, video.rows(), 1, width, line.substr(cut), attribute);
  }
  shown_ = true;
}

void MessageLine::draw_row(pc::Video& video, int row, int left_column, int width,
                           std::string_view text, std::uint8_t attribute) {
  const std::string shown = padded(text, width);
  for (int i = 0; i < width; ++i) {
    const int column = left_column + i;
    CoveredCell covered{row, column, video.cell(row, column), {}};
    video.put_cell(
        row, column,
        pc::Cell{static_cast<std::uint8_t>(shown[static_cast<std::size_t>(i)]), attribute});
    // Read back from the screen, so that dismiss compares with what the screen really holds.
    covered.drawn = video.cell(row, column);
    covered_.push_back(covered);
  }
}

void MessageLine::dismiss(pc::Video& video) {
  if (!shown_) {
    return;
  }
  shown_ = false;
  for (const CoveredCell& covered : covered_) {
    // A cell that no longer looks as the message left it has been redrawn by someone else and
    // keeps its new content.
    if (video.cell(covered.row, covered.column) == covered.drawn) {
      video.put_cell(covered.row, covered.column, covered.under);
    }
  }
  covered_.clear();
}

}  // namespace display
