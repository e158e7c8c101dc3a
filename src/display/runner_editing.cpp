// The display manager's own editing keys, by the kind of the field under the cursor.
#include <algorithm>

#include "display/command_text.h"
#include "display/form_runner.h"
#include "text/trim.h"

namespace display {

using pc::KeyName;

// The methods called from here dereference current_field() without a check, so the null test must
// come first. A show field takes no editing keys and beeps.
FormRunner::Outcome FormRunner::edit(const pc::Key& key) {
  const FieldLayout* f = current_field();
  if (f == nullptr) {
    return beep();
  }
  switch (f->kind) {
    case FieldKind::text:
    case FieldKind::number:
      return edit_text(key);
    case FieldKind::grid:
      return edit_grid(key);
    case FieldKind::list:
      return edit_list(key);
    case FieldKind::spot:
      return edit_spot(key);
    case FieldKind::show:
      break;
  }
  return beep();
}

// Works on references to the stored value and the cursor column, so each change takes effect in
// the form at once. Refused keys return through beep() before the shared ending.
FormRunner::Outcome FormRunner::edit_text(const pc::Key& key) {
  std::string& text = form_.value_at(form_.cursor);
  int& at = form_.cursor.column;
  // The column may be negative or lie past the text; with "abc", 5 becomes 3 and -1 becomes 0. The
  // erase and insert positions below, and in type_character, rely on this.
  at = std::clamp(at, 0, static_cast<int>(text.size()));
  const auto size = static_cast<int>(text.size());
  switch (key.name) {
    case KeyName::character:
      return type_character(key.code);
    case KeyName::backspace:
      if (at == 0) {
        return beep();
      }
      // The column steps back first, so with "abc" and column 2 the "b" goes and the cursor stays
      // at 1.
      text.erase(static_cast<std::size_t>(--at), 1);
      break;
    case KeyName::del:
      if (at >= size) {
        return beep();
      }
      text.erase(static_cast<std::size_t>(at), 1);
      break;
    case KeyName::left:
      if (at == 0) {
        return beep();
      }
      --at;
      break;
    case KeyName::right:
      if (at >= size) {
        return beep();
      }
      ++at;
      break;
    case KeyName::home:
      at = 0;
      break;
    case KeyName::end:
      // After the last character, even in a full field (the cursor is drawn on its last cell),
      // so that Backspace takes that character.
      at = size;
      break;
    case KeyName::insert:
      form_.insert_mode = !form_.insert_mode;
      break;
    default:
      return beep();
  }
  // An accepted editing key means the user is working on the old value, so the next digit in a
  // number field no longer replaces it. A key that beeped leaves the flag alone.
  form_.fresh_entry = false;
  return std::nullopt;
}

// Expects the column already clamped by edit_text. Control codes and 127 are refused; codes from
// 128 up pass in a text field.
FormRunner::Outcome FormRunner::type_character(std::uint8_t code) {
  const FieldLayout& f = *current_field();
  std::string& text = form_.value_at(form_.cursor);
  int& at = form_.cursor.column;
  if (code < ' ' || code == 127) {
    return beep();
  }
  char c = static_cast<char>(code);
  if (f.kind == FieldKind::number) {
    // A minus can only lead the number. On a fresh entry any column will do, since the old text is
    // cleared before the sign goes in.
    const bool sign = c == '-' && (at == 0 || form_.fresh_entry);
    if (!(c >= '0' && c <= '9') && !sign) {
      return beep();
    }
    // The first accepted character replaces the old number: "12" becomes "7" when 7 is typed. This
    // comes after the check, so a refused key does not wipe the value.
    if (form_.fresh_entry) {
      text.clear();
      at = 0;
    }
  } else if (f.upper_case) {
    c = upper(c);
  }
  const auto index = static_cast<std::size_t>(at);
  // Overwriting needs no room, while inserting or appending does. With width 3 and "abc", typing x
  // at column 1 gives "axc", but in insert mode it beeps.
  if (!form_.insert_mode && index < text.size()) {
    text[index] = c;
  } else if (static_cast<int>(text.size()) < f.width) {
    text.insert(index, 1, c);
  } else {
    return beep();
  }
  // Filling the last cell leaves the cursor after it, so Backspace takes that character; it is
  // drawn on the last cell.
  at = std::min(at + 1, f.width);
  form_.fresh_entry = false;
  return std::nullopt;
}

// The cells run from 1 to width - 1; column 0 of the value is never a cell. With width 8, Right
// beeps on cell 7 and Left on cell 1.
FormRunner::Outcome FormRunner::edit_grid(const pc::Key& key) {
  const FieldLayout& f = *current_field();
  int& cell = form_.cursor.column;
  switch (key.name) {
    case KeyName::character: {
      if (key.code != ' ') {
        return beep();
      }
      std::string& text = form_.value_at(form_.cursor);
      // A stored value may be shorter than the field; padding it makes the cell a valid index into
      // the text.
      if (text.size() < static_cast<std::size_t>(f.width)) {
        text.resize(static_cast<std::size_t>(f.width), ' ');
      }
      const bool marked = cell_marked(text, cell);
      text[static_cast<std::size_t>(cell)] = marked ? ' ' : '*';
      return changed_here();
    }
    case KeyName::left:
    case KeyName::right: {
      const int next = cell + (key.name == KeyName::right ? 1 : -1);
      if (next < 1 || next >= f.width) {
        return beep();
      }
      cell = next;
      return std::nullopt;
    }
    case KeyName::up:
    case KeyName::down:
      return move_vertically(key.name == KeyName::down ? 1 : -1);
    case KeyName::home:
      cell = 1;
      return std::nullopt;
    case KeyName::end:
      cell = f.width - 1;
      return std::nullopt;
    default:
      return beep();
  }
}

FormRunner::Outcome FormRunner::edit_list(const pc::Key& key) {
  const FieldLayout& f = *current_field();
  switch (key.name) {
    case KeyName::up:
      return list_step(-1);
    case KeyName::down:
      return list_step(1);
    case KeyName::home:
      return go_to(Position{form_.cursor.field, 0, 0});
    // Searches back from the bottom for the last row with text: with five rows and only 0 to 2
    // filled it goes to row 2. If all are blank it stops at row 0.
    case KeyName::end: {
      int last = f.count - 1;
      while (last > 0 && text::trim(form_.value(form_.cursor.field, last)).empty()) {
        --last;
      }
      return go_to(Position{form_.cursor.field, last, 0});
    }
    default:
      return beep();
  }
}

// The value of a spot field is the number of the chosen cell, counted from 1, so each move
// rewrites the value along with the cursor column.
FormRunner::Outcome FormRunner::edit_spot(const pc::Key& key) {
  const FieldLayout& f = *current_field();
  const int cells = form_.spot_cells(f);
  const int column = form_.cursor.column;
  switch (key.name) {
    case KeyName::left:
      return column <= 1 ? beep() : set_spot(column - 1);
    case KeyName::right:
      return column >= cells ? beep() : set_spot(column + 1);
    case KeyName::home:
      return set_spot(1);
    case KeyName::end:
      return set_spot(cells);
    case KeyName::up:
    case KeyName::down:
      return move_vertically(key.name == KeyName::down ? 1 : -1);
    case KeyName::character: {
      if (key.code < '0' || key.code > '9') {
        return beep();
      }
      const int digit = key.code - '0';
      // Digits join while the number still fits. With 15 cells, 1 then 2 gives 12; with 9 cells
      // the 2 starts over. A fresh entry starts over too, which is why its flag is read before it
      // is cleared.
      const int joined = field_number(form_.value_at(form_.cursor)) * 10 + digit;
      const int typed = (!form_.fresh_entry && joined <= cells) ? joined : digit;
      form_.fresh_entry = false;
      return set_spot(typed);
    }
    default:
      return beep();
  }
}

// The value is written before changed_here(), so a program told of the change finds the new
// number. A 0 is stored but leaves the cursor column where it was, as cells start at 1.
FormRunner::Outcome FormRunner::set_spot(int column) {
  form_.value_at(form_.cursor) = std::to_string(column);
  if (column >= 1) {
    form_.cursor.column = column;
  }
  return changed_here();
}

}  // namespace display
