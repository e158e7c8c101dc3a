#include "display/drawing.h"

#include <algorithm>
#include <string>

namespace display {

Colours normal_colours() {
  return Colours{};
}

Colours monochrome_colours() {
  Colours mono;
  mono.error = 0x70;
  mono.info = 0x70;
  return mono;
}

namespace {

std::string padded(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

void put(pc::Video& video, const Form& form, int form_row, int form_column, std::string_view text,
         std::uint8_t attribute) {
  video.put_text(form.top_row() + form_row - 1, form.left_column() + form_column - 1, text,
                 attribute);
}

void draw_grid_row(pc::Video& video, const Form& form, int index, int n, const Colours& colours) {
  const FieldSpec& f = form.field(index);
  const std::string text = padded(form.value(index, n), f.width);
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
  const FieldSpec& f = form.field(index);
  const std::string& value = form.value(index, n);
  switch (f.kind) {
    case FieldKind::grid:
      draw_grid_row(video, form, index, n, colours);
      return;
    case FieldKind::spot: {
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
    case FieldKind::show:
      put(video, form, f.row + n, f.column, padded(value, f.width), colours.picture);
      return;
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
  const FieldSpec& spot = form.field(form.cursor.field);
  const auto over = form.find(spot.over);
  if (!over) {
    return;
  }
  const FieldSpec& row_field = form.field(over->field);
  const int cell = std::clamp(form.cursor.column, 1, row_field.width - 1);
  const std::string text = padded(form.value(over->field, form.cursor.occurrence), row_field.width);
  put(video, form, row_field.row + form.cursor.occurrence, row_field.column + cell,
      text.substr(static_cast<std::size_t>(cell), 1), colours.bar);
}

}  // namespace

void draw_form(pc::Video& video, const Form& form, const Colours& colours) {
  const FormSpec& spec = form.spec();
  for (int row = 0; row < spec.height; ++row) {
    put(video, form, row + 1, 1, spec.picture[static_cast<std::size_t>(row)], colours.picture);
  }
  for (int index = 0; index < static_cast<int>(spec.fields.size()); ++index) {
    for (int n = 0; n < form.field(index).count; ++n) {
      draw_occurrence(video, form, index, n, colours);
    }
  }
  draw_spot_pointer(video, form, colours);
}

void blank_form_area(pc::Video& video, const Form& form) {
  const std::string blanks(static_cast<std::size_t>(form.spec().width), ' ');
  for (int row = 1; row <= form.spec().height; ++row) {
    put(video, form, row, 1, blanks, 0x07);
  }
}

std::pair<int, int> cursor_cell(const Form& form) {
  const Position& at = form.cursor;
  if (at.field < 0) {
    return {form.top_row(), form.left_column()};
  }
  const FieldSpec& f = form.field(at.field);
  int row = f.row + at.occurrence;
  int column = f.column;
  if (f.kind == FieldKind::text || f.kind == FieldKind::number) {
    column += std::clamp(at.column, 0, f.width - 1);
  } else if (f.kind == FieldKind::grid) {
    column += std::clamp(at.column, 1, f.width - 1);
  } else if (f.kind == FieldKind::spot) {
    if (const auto over = form.find(f.over)) {
      const FieldSpec& row_field = form.field(over->field);
      row = row_field.row + at.occurrence;
      column = row_field.column + std::clamp(at.column, 1, row_field.width - 1);
    }
  }
  return {form.top_row() + row - 1, form.left_column() + column - 1};
}

void place_text_cursor(pc::Video& video, const Form& form) {
  const auto [row, column] = cursor_cell(form);
  if (video.locate(row, column) == 0) {
    video.show_cursor(true);
  }
}

SavedScreen save_screen(const pc::Video& video) {
  SavedScreen saved{video.rows(), video.columns(), {}};
  saved.cells.reserve(static_cast<std::size_t>(saved.rows) *
                      static_cast<std::size_t>(saved.columns));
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
  if (shown_) {
    dismiss(video);
  }
  row_ = video.rows();
  left_column_ = std::clamp(left_column, 1, video.columns());
  width = std::clamp(width, 1, video.columns() - left_column_ + 1);
  under_.clear();
  drawn_.clear();
  const std::string line = padded(" " + std::string(text), width);
  for (int i = 0; i < width; ++i) {
    under_.push_back(video.cell(row_, left_column_ + i));
    const pc::Cell cell{static_cast<std::uint8_t>(line[static_cast<std::size_t>(i)]), attribute};
    video.put_cell(row_, left_column_ + i, cell);
    drawn_.push_back(video.cell(row_, left_column_ + i));
  }
  shown_ = true;
}

void MessageLine::dismiss(pc::Video& video) {
  if (!shown_) {
    return;
  }
  shown_ = false;
  for (std::size_t i = 0; i < under_.size(); ++i) {
    const int column = left_column_ + static_cast<int>(i);
    if (video.cell(row_, column) == drawn_[i]) {
      video.put_cell(row_, column, under_[i]);
    }
  }
}

}  // namespace display
