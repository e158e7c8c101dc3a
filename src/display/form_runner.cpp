#include "display/form_runner.h"

#include <algorithm>

#include "display/command_text.h"
#include "display/help_box.h"
#include "pc/key_table.h"
#include "text/trim.h"

namespace display {

std::string FormRunner::run() {
  if (Outcome end = start()) {
    draw_form(machine_.video, form_, colours_);
    return *end;
  }
  while (true) {
    draw_form(machine_.video, form_, colours_);
    place_text_cursor(machine_.video, form_);
    const pc::Key key = machine_.keyboard.wait_following_mouse();
    if (key.name == pc::KeyName::alt) {
      continue;  // no form binds Alt keys: they change nothing, not even the message line
    }
    message_.dismiss(machine_.video);
    if (Outcome end = on_key(key)) {
      draw_form(machine_.video, form_, colours_);
      return *end;
    }
  }
}

FormRunner::Outcome FormRunner::start() {
  form_.reported.reset();
  if (!form_.stroke.waiting.empty()) {
    return paint_waiting();  // the cells a drag passed, one for each run that asks
  }
  const std::vector<Position> all = form_.positions();
  const bool valid = std::any_of(all.begin(), all.end(),
                                 [&](const Position& at) { return at.same_place(form_.cursor); });
  if (!valid) {
    if (all.empty()) {
      form_.cursor = Position{};
      return std::nullopt;
    }
    form_.enter(all.front());
  }
  const FieldLayout& f = form_.field(form_.cursor.field);
  if (f.kind == FieldKind::list) {
    // The cursor never stands on an empty row while another row holds something.
    while (form_.cursor.occurrence > 0 && text::trim(form_.value_at(form_.cursor)).empty()) {
      --form_.cursor.occurrence;
    }
  }
  form_.entry_text = form_.value_at(form_.cursor);
  if (f.kind == FieldKind::spot && field_number(form_.value_at(form_.cursor)) == 0) {
    return arrive();
  }
  return std::nullopt;
}

FormRunner::Outcome FormRunner::on_key(const pc::Key& pressed) {
  switch (pressed.name) {
    case pc::KeyName::mouse_click:
      return on_press(pressed);
    case pc::KeyName::mouse_move:
      return on_drag(pressed);
    case pc::KeyName::mouse_release:
      form_.stroke.button = 0;
      return std::nullopt;
    default:
      break;
  }
  // The program's map comes first, for the key as pressed; then the key it stands for here.
  if (const std::string_view own = pc::display_name_of(pressed.name); !own.empty()) {
    if (const std::optional<ExitLetter> letter = form_.exit_map.find(own)) {
      return on_letter(*letter, own);
    }
  }
  const pc::Key key = same_key(pressed);
  const std::string_view name = pc::display_name_of(key.name);
  if (!name.empty()) {
    if (const std::optional<ExitLetter> letter = exit_letter(name)) {
      return on_letter(*letter, name);
    }
    if (key.name == pc::KeyName::f1 && !form_.layout().help.empty()) {
      show_help(machine_, form_.layout().help, colours_);
      return std::nullopt;
    }
  }
  if (key.name == pc::KeyName::close) {
    return std::nullopt;  // a form that does not take the close leaves it to the machine
  }
  return edit(key);
}

// The key another key of this form acts as (F10 as Enter, Y as Enter), else the key itself.
pc::Key FormRunner::same_key(const pc::Key& key) const {
  const std::string name = key.name == pc::KeyName::character
                               ? std::string(1, upper(static_cast<char>(key.code)))
                               : std::string(pc::display_name_of(key.name));
  if (name.empty()) {
    return key;
  }
  for (const auto& [from, to] : form_.layout().same_keys) {
    if (from == name) {
      return pc::Key::of(to);
    }
  }
  return key;
}

// The program's exit map first, then the keys the form always has.
std::optional<ExitLetter> FormRunner::exit_letter(std::string_view name) const {
  if (const std::optional<ExitLetter> letter = form_.exit_map.find(name)) {
    return letter;
  }
  for (const ExitBinding& binding : form_.layout().extra_keys) {
    if (binding.key == name) {
      return binding.letter;
    }
  }
  return std::nullopt;
}

FormRunner::Outcome FormRunner::on_letter(ExitLetter letter, std::string_view key_name) {
  switch (letter) {
    case ExitLetter::end:
      return std::string(key_name);
    case ExitLetter::verify:
      if (checks_pass()) {
        return std::string(key_name);
      }
      return std::nullopt;
    case ExitLetter::next:
    case ExitLetter::previous:
    case ExitLetter::up:
    case ExitLetter::down:
      return move(letter);
  }
  return std::nullopt;
}

FormRunner::Outcome FormRunner::on_click(int row, int column) {
  const std::optional<ClickTarget> target = click_target(row, column);
  return target ? act_on_click(*target) : std::nullopt;
}

std::optional<FormRunner::ClickTarget> FormRunner::click_target(int row, int column) const {
  ClickTarget target;
  target.form_column = column - form_.left_column() + 1;
  const int form_row = row - form_.top_row() + 1;
  if (std::optional<Position> at = form_.position_at(form_row, target.form_column)) {
    target.at = *at;
    return target;
  }
  // A click on the row a spot field points into chooses that row and cell.
  std::optional<ClickTarget> found;
  for (const Position& at : form_.positions()) {
    const FieldLayout& spot = form_.field(at.field);
    const auto over = spot.kind == FieldKind::spot ? form_.find(spot.over) : std::nullopt;
    const FieldLayout* row_field = over ? &form_.field(over->field) : nullptr;
    if (row_field != nullptr && form_row == row_field->row + at.occurrence &&
        target.form_column > row_field->column &&
        target.form_column < row_field->column + row_field->width) {
      target.at = at;
      target.over_cell = target.form_column - row_field->column;
      found = target;
    }
  }
  return found;
}

FormRunner::Outcome FormRunner::act_on_click(ClickTarget target) {
  Position& at = target.at;
  const FieldLayout& f = form_.field(at.field);
  const int offset = target.form_column - f.column;
  switch (f.kind) {
    case FieldKind::text:
    case FieldKind::number:
      at.column = std::min(offset, static_cast<int>(form_.value_at(at).size()));
      return go_to(at);
    case FieldKind::grid:
      at.column = 1;  // the row's frame: a click on a cell starts a stroke instead
      return go_to(at);
    case FieldKind::list: {
      if (text::trim(form_.value_at(at)).empty()) {
        return beep();
      }
      if (Outcome end = go_to(at)) {
        return end;
      }
      const std::optional<ExitLetter> letter = form_.exit_map.find("RET");
      return letter ? on_letter(*letter, "RET") : std::nullopt;
    }
    case FieldKind::spot:
      at.column = target.over_cell > 0 ? target.over_cell : form_.cursor.column;
      if (at.same_place(form_.cursor)) {
        return target.over_cell > 0 ? set_spot(target.over_cell) : std::nullopt;
      }
      if (target.over_cell > 0) {
        form_.value_at(at) = std::to_string(target.over_cell);
      }
      return go_to(at);
    case FieldKind::show:
      break;
  }
  return std::nullopt;
}

bool FormRunner::checks_pass() {
  for (const Position& at : form_.positions()) {
    const FieldLayout& f = form_.field(at.field);
    const std::string_view text = text::trim(form_.value_at(at));
    bool fails = f.required && text.empty();
    if (f.range && !text.empty() && (f.kind == FieldKind::number || f.kind == FieldKind::spot)) {
      const std::optional<int> number = parse_integer(text);
      fails = fails || !number || *number < f.range->first || *number > f.range->second;
    }
    if (!fails) {
      continue;
    }
    std::string text_of_message = f.check_message;
    if (text_of_message.empty()) {
      text_of_message = f.range ? form_.occurrence_name(at.field, at.occurrence) + ": from " +
                                      std::to_string(f.range->first) + " to " +
                                      std::to_string(f.range->second)
                                : form_.occurrence_name(at.field, at.occurrence) + ": needed";
    }
    error(text_of_message);
    form_.enter(at);
    return false;
  }
  return true;
}

const FieldLayout* FormRunner::current_field() const {
  return form_.cursor.field < 0 ? nullptr : &form_.field(form_.cursor.field);
}

FormRunner::Outcome FormRunner::beep() {
  machine_.speaker.tone(refusal_beep_hz, refusal_beep_ms);
  return std::nullopt;
}

void FormRunner::error(std::string_view text) {
  machine_.speaker.tone(error_beep_hz, error_beep_ms);
  message_.show(machine_.video, text, form_.left_column(), form_.layout().width, colours_.error);
}

}  // namespace display
