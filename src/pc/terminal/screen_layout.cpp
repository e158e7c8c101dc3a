#include "pc/terminal/screen_layout.h"

#include <algorithm>
#include <string>

namespace pc::terminal {

Placement place_screen(int terminal_rows, int terminal_columns, int screen_rows,
                       int screen_columns) {
  Placement placement;
  placement.rows = screen_rows;
  placement.columns = screen_columns;
  placement.fits = terminal_rows >= screen_rows && terminal_columns >= screen_columns;
  if (placement.fits) {
    placement.top = (terminal_rows - screen_rows) / 2;
    placement.left = (terminal_columns - screen_columns) / 2;
  }
  return placement;
}

std::optional<Key> click_on_screen(const Placement& placement, const Key& terminal_click) {
  if (!placement.fits) {
    return std::nullopt;
  }
  const int row = terminal_click.row - placement.top;
  const int column = terminal_click.column - placement.left;
  if (row < 1 || row > placement.rows || column < 1 || column > placement.columns) {
    return std::nullopt;
  }
  Key on_screen = terminal_click;
  on_screen.row = row;
  on_screen.column = column;
  if (static_cast<std::size_t>(row) <= placement.screen_rows.size()) {
    on_screen.row = placement.screen_rows[static_cast<std::size_t>(row - 1)];
  }
  return on_screen;
}

namespace {

bool blank_row(const Frame& frame, int row) {
  for (int column = 1; column <= frame.columns; ++column) {
    const Glyph& glyph = frame.at(row, column);
    if (glyph.character != U' ' || glyph.background != 0) {
      return false;
    }
  }
  return true;
}

// A blank row that may be left out: never the last (the messages) nor the cursor's.
bool may_leave_out(const Frame& frame, int row) {
  const bool cursor_here = frame.cursor_visible && frame.cursor_row == row;
  return row < frame.rows && !cursor_here && blank_row(frame, row);
}

}  // namespace

int rows_needed(const Frame& frame) {
  int needed = frame.rows;
  for (int row = 1; row < frame.rows; ++row) {
    needed -= may_leave_out(frame, row) ? 1 : 0;
  }
  return needed;
}

std::vector<int> rows_to_show(const Frame& frame, int terminal_rows) {
  int to_leave_out = frame.rows - terminal_rows;
  if (to_leave_out <= 0 || terminal_rows < 1) {
    return {};
  }
  std::vector<bool> left_out(static_cast<std::size_t>(frame.rows) + 1, false);
  for (int row = frame.rows - 1; row >= 1 && to_leave_out > 0; --row) {
    if (may_leave_out(frame, row)) {
      left_out[static_cast<std::size_t>(row)] = true;
      --to_leave_out;
    }
  }
  if (to_leave_out > 0) {
    return {};
  }
  std::vector<int> rows;
  for (int row = 1; row <= frame.rows; ++row) {
    if (!left_out[static_cast<std::size_t>(row)]) {
      rows.push_back(row);
    }
  }
  return rows;
}

Frame only_rows(const Frame& frame, std::span<const int> rows) {
  Frame out;
  out.rows = static_cast<int>(rows.size());
  out.columns = frame.columns;
  out.cursor_visible = frame.cursor_visible;
  out.cursor_column = frame.cursor_column;
  out.glyphs.reserve(rows.size() * static_cast<std::size_t>(frame.columns));
  for (std::size_t at = 0; at < rows.size(); ++at) {
    for (int column = 1; column <= frame.columns; ++column) {
      out.glyphs.push_back(frame.at(rows[at], column));
    }
    if (rows[at] == frame.cursor_row) {
      out.cursor_row = static_cast<int>(at) + 1;
    }
  }
  return out;
}

std::vector<std::string> too_small_message(int terminal_rows, int terminal_columns, int screen_rows,
                                           int screen_columns) {
  const std::string text = "The terminal is too small: the screen needs " +
                           std::to_string(screen_columns) + " x " + std::to_string(screen_rows) +
                           ", the terminal has " + std::to_string(terminal_columns) + " x " +
                           std::to_string(terminal_rows) + ". Please make it larger.";
  // Word-wrapped to the width; a word longer than a line is cut.
  const auto width = static_cast<std::size_t>(std::max(terminal_columns, 1));
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t start = text.find_first_not_of(' '); start != std::string::npos;
       start = text.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    start = end;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(terminal_rows, 0))));
  return lines;
}

}  // namespace pc::terminal
