#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc::terminal {

// A string capability of the terminal curses has set up, without its padding ("$<5>", which
// asks a slow terminal for time and would show as text on any other); empty when it has none.
std::string terminfo_string(const char* name);
std::string without_padding(std::string_view capability);

// The terminfo strings the screen is drawn with, taken from the terminal curses has set up.
struct TerminalCapabilities {
  std::string cursor_address;  // parameterised: row, column (0-based)
  // Shorter moves, parameterised by a count or a 0-based row or column; empty where the
  // terminal has none.
  std::string cursor_right;
  std::string cursor_left;
  std::string cursor_down;
  std::string cursor_up;
  std::string column_address;
  std::string row_address;
  std::string set_foreground;  // parameterised: colour
  std::string set_background;  // parameterised: colour
  std::string attributes_off;
  std::string bold;
  std::string reverse;
  std::string clear_screen;
  std::string cursor_invisible;
  std::string cursor_visible;
  int colours = 0;
  // Writing the last cell of the last row scrolls the terminal.
  bool last_cell_scrolls = false;

  static TerminalCapabilities of_current_terminal();
};

// Colours are terminal colour numbers; -1 where the terminal's default is to stay.
struct Look {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
};

// Builds the bytes that change the terminal, remembering where its cursor is and which
// attributes are on so that nothing is sent twice; a cursor move takes the shortest of the
// terminal's ways there.
class TerminalOutput {
 public:
  explicit TerminalOutput(TerminalCapabilities capabilities);

  const TerminalCapabilities& capabilities() const { return capabilities_; }

  void clear();
  void move_to(int row, int column);  // 0-based terminal cell
  void set_look(const Look& look);
  // The look for a blank (a space): only the background shows, so the foreground (and bold)
  // on already stay.
  void set_look_of_blank(const Look& look);
  // One character at the cursor; terminal_columns tells when the cursor stops at the edge.
  void put(char32_t character, int terminal_columns);
  void put_text(const std::string& ascii, int terminal_columns);
  void show_cursor(bool visible);
  // Bytes that are no text (an image); cursor_moved: they leave the cursor somewhere unknown.
  void put_raw(std::string_view bytes, bool cursor_moved);
  // The terminal may have been changed behind our back (resized, restarted): send everything
  // again next time.
  void forget();

  // The bytes built so far, emptied.
  std::string take();

 private:
  void append_attributes_off();
  // The shortest bytes that take the known cursor to a cell.
  std::string shortest_move(int row, int column) const;

  TerminalCapabilities capabilities_;
  std::string bytes_;
  std::optional<int> cursor_row_;  // empty when unknown
  int cursor_column_ = 0;
  std::optional<Look> look_;
  std::optional<bool> cursor_visible_;
};

}  // namespace pc::terminal
