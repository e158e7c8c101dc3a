#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/exit_map.h"
#include "display/form_library.h"

namespace display {

// A place in a form: a field, one of its occurrences (from 0) and a column. The column is the
// text cursor (from 0) in a text or number field, the cell (from 1) in a grid row and the
// pointed cell (from 1) in a spot field; a list row has none.
struct Position {
  int field = -1;
  int occurrence = 0;
  int column = 0;
  bool same_place(const Position& other) const {
    return field == other.field && occurrence == other.occurrence;
  }
};

// A field as a command names it: the field, and the occurrence when the name picks one ("L5",
// "P3", or any field that has only one).
struct FieldRef {
  int field = -1;
  std::optional<int> occurrence;
};

// A press of a mouse button on a grid cell and the moves made with it held: every grid cell
// the pointer passes takes the mark the first cell took (the left button: the opposite of what
// that cell showed; the right button: clear).
struct Stroke {
  std::uint8_t button = 0;  // the button held; 0 while there is no stroke
  bool marks = false;       // the cells passed are marked, or cleared
  int row = 0;              // the screen cell of the last report
  int column = 0;
  std::deque<Position> waiting;  // cells passed, still to be painted
};

// One form on the screen: its layout from the library, where it stands, what its fields hold,
// its exit-key map and where the user is.
class Form {
 public:
  Form(std::shared_ptr<const FormLayout> layout, int top_row, int left_column);

  const FormLayout& layout() const { return *layout_; }
  const FieldLayout& field(int index) const {
    return layout_->fields[static_cast<std::size_t>(index)];
  }
  int top_row() const { return top_row_; }
  int left_column() const { return left_column_; }

  std::optional<FieldRef> find(std::string_view name) const;
  std::string occurrence_name(int field, int occurrence) const;
  std::string& value(int field, int occurrence);
  const std::string& value(int field, int occurrence) const;
  std::string& value_at(const Position& at) { return value(at.field, at.occurrence); }

  // Input positions in screen order (row, then column): one per occurrence of each field that
  // takes input.
  std::vector<Position> positions() const;
  // Puts the cursor on an input position; a column below 0 in a text field means the end of its
  // text. What the position holds now is what a later change is measured against.
  void enter(Position target);
  // The cells of the row a spot field points into.
  int spot_cells(const FieldLayout& spot) const;
  // The input position whose cells hold the form cell (row, column), if any.
  std::optional<Position> position_at(int form_row, int form_column) const;

  ExitMap exit_map;
  Position cursor;
  std::string entry_text;  // what the current position held when the user came to it
  bool insert_mode = true;
  bool fresh_entry = true;           // the next digit typed into a number replaces it
  std::optional<Position> reported;  // the field that ended the last run with XXX
  Stroke stroke;

 private:
  std::shared_ptr<const FormLayout> layout_;
  int top_row_ = 1;
  int left_column_ = 1;
  std::vector<std::vector<std::string>> values_;
};

// Whether cell `cell` (from 1) of a grid row text is marked: any character but a blank, NUL,
// the middle dot and the small square, which a program may show for cells that are clear.
bool cell_marked(std::string_view row_text, int cell);
// The number a spot or number field holds (0 when it holds none).
int field_number(std::string_view text);

}  // namespace display
