/*
 * Rebuilds the picture a terminal would show from the bytes fed to it. feed hands the rest of its
 * input to step, which picks control, character or escape by the first byte and learns from the
 * result how far to move on. escape passes strings on to a callback and CSI sequences to the code
 * for cursor, erasing, modes and colours. All of them share the cursor, the pending wrap and the
 * current attributes, so bytes must arrive in the order they were sent. No unfinished input is
 * kept between calls, so each feed needs whole sequences and whole UTF-8 characters.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cp437.h"

namespace pc::terminal {

// A small model of an xterm-like terminal: enough of the control sequences the renderer
// sends to rebuild what the user would see, so tests check the picture and not the bytes.
class VtScreen {
 public:
  struct Cell {
    char32_t character = U' ';
    int foreground = -1;  // terminal colour numbers; -1 the terminal's default
    int background = -1;
    bool bold = false;
    // Kept as a flag: the two colours stay as they were sent and are not swapped, so a test of how
    // a cell looks has to check this as well.
    bool reverse = false;
    bool operator==(const Cell&) const = default;
  };

  // Both sizes must be at least 1, since the cursor is held between 0 and size - 1 and every
  // character is written to a cell.
  VtScreen(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

  // A terminal window made larger or smaller keeps what fits of its picture.
  void resize(int rows, int columns) {
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int row = 0; row < std::min(rows, rows_); ++row) {
      for (int column = 0; column < std::min(columns, columns_); ++column) {
        // The new index uses the new width while cell() still reads with the old one, so the
        // members may change only after the copy. From 80 columns to 40, the start of row 1 moves
        // from index 80 to 40.
        cells.at(index(row, column, columns)) = cell(row, column);
      }
    }
    cells_ = std::move(cells);
    rows_ = rows;
    columns_ = columns;
    row_ = std::min(row_, rows - 1);
    column_ = std::min(column_, columns - 1);
  }

  void feed(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      // Each step uses at least one byte, so the loop ends. A CSI sequence cut off before its
      // final byte counts one past the end, which the < comparison allows for.
      at += step(bytes.substr(at));
    }
  }

  const Cell& cell(int row, int column) const {  // 0-based
    return cells_.at(index(row, column, columns_));
  }
  // Lines are UTF-8, so a byte offset equals a column only while the characters before it are
  // ASCII.
  std::vector<std::string> text() const {
    std::vector<std::string> lines;
    for (int row = 0; row < rows_; ++row) {
      std::string line;
      for (int column = 0; column < columns_; ++column) {
        append_utf8(line, cell(row, column).character);
      }
      // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
      // erased and the row reads as "".
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool alternate_screen() const { return alternate_; }
  bool mouse_reporting() const { return mouse_; }
  int bells() const { return bells_; }

  // Strings (DCS, APC, OSC, PM, SOS: images, graphics commands, titles) show nothing; each is
  // handed over whole, with the cursor's cell where it came, to whoever looks at them.
  std::function<void(std::string_view string, int row, int column)> on_string;
  // A clear of the whole screen (ED 2), which takes images with the text.
  std::function<void()> on_clear;

 private:
  // Where a cell is in a picture of `columns` columns, row by row.
  static std::size_t index(int row, int column, int columns) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
  }

  std::size_t step(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == 0x1b) {
      return escape(bytes);
    }
    if (first < 0x20) {
      control(first);
      return 1;
    }
    return character(bytes);
  }

  void control(unsigned char byte) {
    switch (byte) {
      case '\r':
        column_ = 0;
        wrap_pending_ = false;
        break;
      case '\n':
        // A line feed keeps the column, and on the bottom row the cursor stays where it is: this
        // model does not scroll.
        row_ = std::min(row_ + 1, rows_ - 1);
        wrap_pending_ = false;
        break;
      case '\b':
        column_ = std::max(column_ - 1, 0);
        wrap_pending_ = false;
        break;
      case '\a':
        ++bells_;
        break;
      default:
        break;
    }
  }

  std::size_t character(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 1;
    char32_t code_point = first;
    if (first >= 0xf0) {
      length = 4;
      code_point = first & 0x07U;
    } else if (first >= 0xe0) {
      length = 3;
      code_point = first & 0x0fU;
    } else if (first >= 0xc0) {
      length = 2;
      code_point = first & 0x1fU;
    }
    // Each further byte adds six bits. For U+2580, sent as e2 96 80, the value goes from 2 to 0x96
    // to 0x2580.
    for (std::size_t at = 1; at < length && at < bytes.size(); ++at) {
      code_point = (code_point << 6U) | (static_cast<unsigned char>(bytes[at]) & 0x3fU);
    }
    // The wrap waits for the next character. With 80 columns the 80th character leaves the cursor
    // in column 79, and only the 81st moves to column 0 of the next row.
    if (wrap_pending_) {
      column_ = 0;
      row_ = std::min(row_ + 1, rows_ - 1);
      wrap_pending_ = false;
    }
    cells_.at(index(row_, column_, columns_)) =
        Cell{code_point, foreground_, background_, bold_, reverse_};
    if (column_ == columns_ - 1) {
      wrap_pending_ = true;
    } else {
      ++column_;
    }
    return std::min(length, bytes.size());
  }

  std::size_t escape(std::string_view bytes) {
    if (bytes.size() < 2) {
      return 1;
    }
    // A character set choice such as ESC ( B is three bytes long; with only two skipped, the B
    // would be printed.
    if (bytes[1] == '(' || bytes[1] == ')') {
      return std::min<std::size_t>(3, bytes.size());
    }
    if (bytes[1] == 'P' || bytes[1] == '_' || bytes[1] == ']' || bytes[1] == '^' ||
        bytes[1] == 'X') {
      return string(bytes);
    }
    if (bytes[1] != '[') {
      return 2;  // ESC 7, ESC 8, ESC =, ESC >: nothing the picture shows
    }
    std::size_t at = 2;
    const bool private_mode = at < bytes.size() && bytes[at] == '?';
    if (private_mode) {
      ++at;
    }
    // Starting with one 0 means numbers[0] exists even when no parameter was sent. "1;5" gives {1,
    // 5} and ";5" gives {0, 5}.
    std::vector<int> numbers{0};
    for (; at < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[at])) != 0 || bytes[at] == ';');
         ++at) {
      if (bytes[at] == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (bytes[at] - '0');
      }
    }
    if (at < bytes.size()) {
      sequence(bytes[at], numbers, private_mode);
    }
    return at + 1;
  }

  void sequence(char final_byte, const std::vector<int>& numbers, bool private_mode) {
    const int first = numbers[0];
    // A missing or zero parameter counts as 1. Positions are sent 1-based and stored 0-based: ESC
    // [ 5;12 H gives row 4, column 11, and ESC [ H gives the top left.
    const int count = std::max(first, 1);
    wrap_pending_ = false;
    switch (final_byte) {
      case 'H':
      case 'f':
        row_ = std::clamp(count - 1, 0, rows_ - 1);
        column_ = std::clamp(std::max(numbers.size() > 1 ? numbers[1] : 1, 1) - 1, 0, columns_ - 1);
        break;
      case 'A':
        row_ = std::max(row_ - count, 0);
        break;
      case 'B':
        row_ = std::min(row_ + count, rows_ - 1);
        break;
      case 'C':
        column_ = std::min(column_ + count, columns_ - 1);
        break;
      case 'D':
        column_ = std::max(column_ - count, 0);
        break;
      case 'G':
        column_ = std::clamp(count - 1, 0, columns_ - 1);
        break;
      case 'd':
        row_ = std::clamp(count - 1, 0, rows_ - 1);
        break;
      case 'J':
        // The range runs up to but not including its end, and the cursor does not move. From row
        // 1, column 20 of 80 columns it starts at cell 100; K would stop before 160.
        erase(first == 2 ? 0 : row_ * columns_ + column_, rows_ * columns_);
        if (first == 2 && on_clear) {
          on_clear();
        }
        break;
      case 'K':
        erase(row_ * columns_ + column_, (row_ + 1) * columns_);
        break;
      case 'm':
        graphic_rendition(numbers);
        break;
      case 'h':
      case 'l':
        if (private_mode) {
          mode(numbers, final_byte == 'h');
        }
        break;
      default:
        break;
    }
  }

  // ESC, the string's kind, its text and ESC \ (or BEL).
  std::size_t string(std::string_view bytes) {
    std::size_t end = 2;
    while (end < bytes.size() && bytes[end] != '\x07' &&
           !(bytes[end] == '\x1b' && end + 1 < bytes.size() && bytes[end + 1] == '\\')) {
      ++end;
    }
    const std::size_t length =
        std::min(bytes.size(), end + (end < bytes.size() && bytes[end] == '\x07' ? 1 : 2));
    if (on_string) {
      // The view points into the bytes being fed, so a handler that wants the string later must
      // copy it.
      on_string(bytes.substr(0, length), row_, column_);
    }
    return length;
  }

  void erase(int from, int to) {
    for (int at = from; at < to; ++at) {
      // Blanks take the current background, as xterm erases, so a clear after a colour change
      // leaves coloured cells.
      cells_.at(static_cast<std::size_t>(at)) = Cell{U' ', -1, background_, false, false};
    }
  }

  void mode(const std::vector<int>& numbers, bool on) {
    for (const int number : numbers) {
      if (number == 25) {
        cursor_visible_ = on;
      } else if (number == 1049 || number == 1047 || number == 47) {
        // Only the flag changes: there is one grid, and its cells are neither saved nor cleared
        // here.
        alternate_ = on;
      } else if (number == 1000 || number == 1002 || number == 1003 || number == 1006) {
        // One flag stands for all four mouse modes, so resetting any one of them turns it off.
        mouse_ = on;
      }
    }
  }

  void graphic_rendition(const std::vector<int>& numbers) {
    for (std::size_t at = 0; at < numbers.size(); ++at) {
      const int number = numbers[at];
      if (number == 0) {
        foreground_ = -1;
        background_ = -1;
        bold_ = false;
        reverse_ = false;
      } else if (number == 1) {
        bold_ = true;
      } else if (number == 7) {
        reverse_ = true;
      } else if (number == 22) {
        bold_ = false;
      } else if (number == 27) {
        reverse_ = false;
      } else if (number >= 30 && number <= 37) {
        foreground_ = number - 30;
      } else if (number == 39) {
        foreground_ = -1;
      } else if (number >= 40 && number <= 47) {
        background_ = number - 40;
      } else if (number == 49) {
        background_ = -1;
      } else if (number >= 90 && number <= 97) {
        // The bright colours follow the first eight: 90 to 97 become 8 to 15.
        foreground_ = number - 90 + 8;
      } else if (number >= 100 && number <= 107) {
        background_ = number - 100 + 8;
      } else if ((number == 38 || number == 48) && at + 2 < numbers.size() &&
                 numbers[at + 1] == 5) {
        (number == 38 ? foreground_ : background_) = numbers[at + 2];
        // Skips the 5 and the colour number, which would otherwise be read as attributes: in
        // 38;5;1 the 1 would turn on bold.
        at += 2;
      }
    }
  }

  int rows_;
  int columns_;
  // Row by row, always rows_ * columns_ cells; resize replaces all three together.
  std::vector<Cell> cells_;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  int foreground_ = -1;
  int background_ = -1;
  bool bold_ = false;
  bool reverse_ = false;
  bool cursor_visible_ = true;
  bool alternate_ = false;
  bool mouse_ = false;
  int bells_ = 0;
};

}  // namespace pc::terminal
