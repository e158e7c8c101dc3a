#include "display/form.h"

#include <algorithm>

#include "display/command_text.h"
#include "text/trim.h"

namespace display {

Form::Form(std::shared_ptr<const FormLayout> layout, int top_row, int left_column)
    : exit_map(layout->default_keys),
      layout_(std::move(layout)),
      top_row_(top_row),
      left_column_(left_column) {
  for (const FieldLayout& f : layout_->fields) {
    values_.push_back(f.initial);
  }
  const std::vector<Position> all = positions();
  if (!all.empty()) {
    enter(Position{all.front().field, all.front().occurrence, -1});
  }
}

std::optional<FieldRef> Form::find(std::string_view name) const {
  name = text::trim(name);
  const auto& fields = layout_->fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (same_name(fields[i].name, name)) {
      return FieldRef{static_cast<int>(i),
                      fields[i].count == 1 ? std::optional<int>(0) : std::nullopt};
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldLayout& f = fields[i];
    const std::string& prefix = f.occurrence_prefix.empty() ? f.name : f.occurrence_prefix;
    if (f.count == 1 || name.size() <= prefix.size() ||
        !same_name(name.substr(0, prefix.size()), prefix)) {
      continue;
    }
    const std::string_view digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    const std::optional<int> n = parse_integer(digits);
    if (n && *n >= 1 && *n <= f.count) {
      return FieldRef{static_cast<int>(i), *n - 1};
    }
  }
  return std::nullopt;
}

std::string Form::occurrence_name(int index, int occurrence) const {
  const FieldLayout& f = field(index);
  if (f.count == 1) {
    return f.name;
  }
  const std::string& prefix = f.occurrence_prefix.empty() ? f.name : f.occurrence_prefix;
  return prefix + std::to_string(occurrence + 1);
}

std::string& Form::value(int index, int occurrence) {
  return values_[static_cast<std::size_t>(index)][static_cast<std::size_t>(occurrence)];
}

const std::string& Form::value(int index, int occurrence) const {
  return values_[static_cast<std::size_t>(index)][static_cast<std::size_t>(occurrence)];
}

std::vector<Position> Form::positions() const {
  std::vector<Position> all;
  for (std::size_t i = 0; i < layout_->fields.size(); ++i) {
    const FieldLayout& f = layout_->fields[i];
    for (int n = 0; f.takes_input() && n < f.count; ++n) {
      all.push_back(Position{static_cast<int>(i), n, 0});
    }
  }
  std::stable_sort(all.begin(), all.end(), [&](const Position& a, const Position& b) {
    const FieldLayout& fa = field(a.field);
    const FieldLayout& fb = field(b.field);
    const int row_a = fa.row + a.occurrence;
    const int row_b = fb.row + b.occurrence;
    return row_a != row_b ? row_a < row_b : fa.column < fb.column;
  });
  return all;
}

std::optional<Position> Form::position_at(int form_row, int form_column) const {
  for (const Position& at : positions()) {
    const FieldLayout& f = field(at.field);
    if (form_row == f.row + at.occurrence && form_column >= f.column &&
        form_column < f.column + f.width) {
      return at;
    }
  }
  return std::nullopt;
}

void Form::enter(Position target) {
  const FieldLayout& f = field(target.field);
  const std::string& text = value_at(target);
  switch (f.kind) {
    case FieldKind::text:
    case FieldKind::number:
      if (target.column < 0) {
        target.column = std::min(static_cast<int>(text.size()), f.width);
      }
      break;
    case FieldKind::grid:
      target.column = std::clamp(target.column, 1, f.width - 1);
      break;
    case FieldKind::spot:
      target.column = field_number(text) >= 1 ? field_number(text) : target.column;
      target.column = std::clamp(target.column, 1, spot_cells(f));
      break;
    case FieldKind::list:
    case FieldKind::show:
      target.column = 0;
      break;
  }
  cursor = target;
  entry_text = text;
  fresh_entry = true;
}

int Form::spot_cells(const FieldLayout& spot) const {
  const auto over = find(spot.over);
  return over ? field(over->field).width - 1 : 1;
}

bool cell_marked(std::string_view row_text, int cell) {
  if (cell < 1 || static_cast<std::size_t>(cell) >= row_text.size()) {
    return false;
  }
  const auto code = static_cast<std::uint8_t>(row_text[static_cast<std::size_t>(cell)]);
  constexpr std::uint8_t middle_dot = 250;
  constexpr std::uint8_t small_square = 254;
  return code != ' ' && code != 0 && code != middle_dot && code != small_square;
}

int field_number(std::string_view text) {
  return leading_integer(text);
}

}  // namespace display
